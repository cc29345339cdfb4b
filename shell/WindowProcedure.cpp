// The main window's procedure: what each window message does.
#include "shell/Application.h"

#include "game/Globals.h"
#include "shell/InterfaceScale.h"
#include "shell/WindowMode.h"
#include "ui/Commands.h"

#include "platform/Messages.h"
#include "platform/Window.h"

namespace shell {

using platform::MessageId;

namespace {

void RecordClientOrigin(platform::WindowHandle window) {
    platform::Point origin;
    if (platform::ClientToScreen(window, origin)) {
        game::clientOrigin = game::ScreenPoint{origin.x, origin.y};
    }
}

// While a file chooser is open it is modal: like an owner window under a
// modal dialog, the game takes no presses or keys until it has closed.
bool ModalInput(MessageId id) {
    switch (id) {
    case MessageId::KeyDown:
    case MessageId::Character:
    case MessageId::LeftButtonDown:
    case MessageId::LeftButtonUp:
        return true;
    default:
        return false;
    }
}

std::intptr_t HandleMessage(platform::WindowHandle window, MessageId id, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    if (game::fileDialogActive && ModalInput(id)) {
        return 0;
    }
    if (id == ui::kHelpFailedMessage) {
        ui::HelpFailed();
        return 0;
    }
    switch (id) {
    case MessageId::Destroy:
        ShutdownApplication();
        platform::PostQuitMessage(0);
        return 0;
    case MessageId::Close:
        RunCloseSequence();
        return 0;
    case MessageId::Move:
        RecordClientOrigin(window);
        return 0;
    case MessageId::Size:
        OnWindowMinimised(wParam == platform::SizeKind::Minimized);
        if (wParam == platform::SizeKind::Minimized) {
            return 0;
        }
        if (!game::fileDialogActive) {
            RecordClientOrigin(window);
            UpdateInterfaceScale();
        }
        OnClientSize(platform::PointX(lParam), platform::PointY(lParam));
        return 0;
    case MessageId::SetFocus:
    case MessageId::KillFocus:
        OnWindowFocus(id == MessageId::SetFocus);
        return 0;
    case kRebuildStartingMessage: // handled above: the timer runs again
        return 0;
    case MessageId::EraseBackground:
        game::erasePending = 1;
        return 0;
    case MessageId::SetCursor:
        if (customCursor) {
            platform::SetCursor(customCursor.get());
        }
        return 0;
    case MessageId::PowerBroadcast:
        if (wParam == platform::PowerEvent::QuerySuspend) {
            return 1;
        }
        if (wParam == platform::PowerEvent::ResumeSuspend) {
            game::surfaceLostPending = 1;
            return 1;
        }
        return 0;
    case MessageId::KeyDown:
        OnKeyDown(static_cast<std::uint32_t>(wParam), lParam);
        return 0;
    case MessageId::Character:
        OnCharacter(static_cast<std::uint32_t>(wParam));
        return 0;
    case MessageId::LeftButtonDown:
        OnLeftButtonDown(lParam);
        return 0;
    case MessageId::LeftButtonUp:
        OnLeftButtonUp(lParam);
        return 0;
    case MessageId::RightButtonDown:
    case MessageId::RightButtonUp:
    case MessageId::MiddleButtonDown:
        return 0;
    default:
        return platform::DefWindowProc(window, id, wParam, lParam);
    }
}

} // namespace

std::intptr_t WindowProcedure(platform::WindowHandle window, MessageId id, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    if (id == MessageId::Timer) {
        // Most game ticks change nothing on the screen; only those that do
        // wake the render loop. Once ticks have nothing left to do the timer
        // rests until the next message.
        const TickOutcome tick = OnTimer();
        SyncPlayClockHolds();
        if (tick.shown) {
            game::renderWake.Raise();
        }
        if (tick.settled) {
            RestGameTimer(window);
        }
        return 0;
    }
    WakeGameTimer(window);
    const std::intptr_t result = HandleMessage(window, id, wParam, lParam);
    // Whatever the message opened or closed, the clock follows at once.
    SyncPlayClockHolds();
    // Whatever the message changed, the render loop looks at it now.
    game::renderWake.Raise();
    return result;
}

} // namespace shell
