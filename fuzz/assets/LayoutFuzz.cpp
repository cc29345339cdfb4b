// "hard.cfg" of any content, and the size fields of any BMP header.
#include "assets/Alert.h"
#include "assets/BmpSize.h"
#include "display/SurfaceLayout.h"
#include "fuzz/assets/InputFile.h"
#include "platform/Window.h"

#include <cstdio>

// The readers' message boxes have nothing to show here.
namespace assets {
void ShowAlert(platform::WindowHandle, const std::string&, const std::string&) {}
} // namespace assets
namespace platform {
WindowHandle GetMainWindow() {
    return nullptr;
}
} // namespace platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = InputFile(data, size);
    display::SurfaceLayout layout;
    layout.ReadFile(path);
    const std::string report = layout.Report();
    int width = -1;
    int height = -1;
    if (assets::ReadBmpSize(path, width, height) && (width < 0 || width > 0xFFFF || height < 0)) {
        return 1;
    }
    return report.empty() ? 1 : 0;
}
