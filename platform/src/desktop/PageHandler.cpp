/*
 * Default page handler steps: OK ends the page with kIdOk, Cancel goes through OnCancel, and every
 * other event is ignored.
 */
#include "platform/DialogPages.h"

namespace platform {

void PageHandler::OnInit(DialogPage&) {}

void PageHandler::OnCommand(DialogPage& page, int id) {
    if (id == kIdOk) {
        page.End(kIdOk);
    } else if (id == kIdCancel) {
        // Routing Cancel here means one OnCancel override also covers the Cancel button.
        OnCancel(page);
    }
}

void PageHandler::OnEditChanged(DialogPage&, int) {}

void PageHandler::OnTimer(DialogPage&, int) {}

void PageHandler::OnSystemCommand(DialogPage&, int) {}

void PageHandler::OnCancel(DialogPage& page) {
    page.End(kIdCancel);
}

} // namespace platform
