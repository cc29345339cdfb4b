#include "assets/Alert.h"

#include <cstdio>

void ShowAlert(const std::string& text, const std::string& caption, bool /*owned*/) {
    std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
}
