#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/Geometry.h>

namespace engine {

/// One named picture inside a sheet texture. Pixels of the texture, y down from its top-left corner.
struct SheetFrame {
    std::string name;
    /// Where the frame sits in the texture, with the frame's upright size: a rotated frame covers
    /// `rect.size.height` x `rect.size.width` texture pixels (turned 90 degrees clockwise).
    Rect rect;
    Vec2 offset;  ///< centre of the trimmed picture relative to the centre of the original, y up
    bool rotated = false;
    Size sourceSize;  ///< the picture's size before trimming
};

/// A sprite sheet (.plist property list): its texture file and frames in file order.
struct Sheet {
    std::string textureFileName;  ///< as named by the sheet, else the plist name with ".png"
    Size textureSize;             ///< from the metadata; 0 x 0 when not given
    int format = 0;               ///< the declared format; frames are read by the keys they carry
    std::vector<SheetFrame> frames;

    /// nullptr when absent. Linear: callers keeping many frames index them by name themselves.
    [[nodiscard]] const SheetFrame* findFrame(std::string_view name) const;
};

/// Largest coordinate or size accepted in a sheet, in texture pixels.
inline constexpr float kSheetMaxPixels = 65536.0f;

/// Reads Apple XML property-list text. Formats 0-3 are understood; a frame with missing or bad keys
/// is skipped and logged, a repeated name keeps the first. Nullopt (and a log line) when the text is
/// not a property list or has no frames dictionary. `plistName` names the file in log lines and
/// gives the texture name when the metadata has none.
[[nodiscard]] std::optional<Sheet> readSheet(std::string_view text, std::string_view plistName);

/// "{x,y}" (two numbers) or "{{x,y},{w,h}}" (four numbers) as written in sheets; nullopt when the
/// text has another shape, a non-number or a value beyond kSheetMaxPixels.
[[nodiscard]] std::optional<Vec2> parseSheetPair(std::string_view text);
[[nodiscard]] std::optional<Rect> parseSheetRect(std::string_view text);

}  // namespace engine
