// libFuzzer target: any bytes as a sprite-sheet property list, and as the brace strings inside one.
// Seeds: tests/fuzz/seeds/sheet.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <engine/SheetReader.h>

#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Sheet> sheet = engine::readSheet(text, "fuzz.plist");
    if (sheet) {
        for (const engine::SheetFrame& frame : sheet->frames)
            if (frame.rect.size.width < 0 || frame.rect.size.height < 0 ||
                sheet->findFrame(frame.name) == nullptr)
                __builtin_trap();
    }
    (void)engine::parseSheetRect(text);
    (void)engine::parseSheetPair(text);
    return 0;
}
