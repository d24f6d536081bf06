/*
 * Turns characters into measured, rasterized glyphs through FreeType. AddFace opens faces in order
 * of preference, Resolve picks the first face that has a character and caches the choice,
 * GetAdvance reads the size-independent advance from it, and GetGlyph rasterizes once per
 * character and pixel size into _atlas. With no usable face, texts still get advances and outlined
 * boxes. Faces should be added before text is measured, since a new one can change the advances.
 */
#include "engine/ui/Font.h"

#include "engine/resources/AssetFile.h"

#include <algorithm>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/core/Log.h"

namespace engine {

FontCandidates FontCandidates::Debian()
{
    FontCandidates c;
    c.cjk = {
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},             // fonts-wqy-microhei
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},      // fonts-noto-cjk: face 2 is Simplified Chinese
        {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},               // fonts-wqy-zenhei
        {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0},  // fonts-droid-fallback
    };
    c.latin = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},                    // fonts-dejavu-core
        {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0},    // fonts-liberation
        {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0},   // fonts-liberation2
        {"/usr/share/fonts/truetype/freefont/FreeSans.ttf", 0},                    // fonts-freefont-ttf
    };
    return c;
}

Font::Font()
{
    if (const FT_Error error = FT_Init_FreeType(&_library)) {
        log::Error("Font: FreeType failed to start (error {}); texts draw as boxes", error);
        // A null library makes AddFace refuse each source and the destructor skip the shutdown.
        _library = nullptr;
    }
}

Font::~Font()
{
    // Faces go first: FT_Done_FreeType destroys the faces still open, so closing one after it
    // would touch freed memory.
    for (FT_Face face : _faces) FT_Done_Face(face);
    if (_library) FT_Done_FreeType(_library);
}

bool Font::AddFace(const FontSource& source)
{
    if (!_library) return false;
    FT_Face face = nullptr;
    // A font of the file system (the system's fonts) is opened by FreeType itself, which maps the
    // file: only the pages of the glyphs drawn are read in, a fraction of a CJK font's megabytes.
    // A packaged one (a relative path: the APK's assets on Android) is read whole and kept in
    // _fileBytes, which holds the bytes of those faces only.
    const bool mapped = std::filesystem::path(source.path).is_absolute();
    if (mapped) {
        if (const FT_Error error = FT_New_Face(_library, source.path.c_str(), source.faceIndex, &face)) {
            log::Error("Font: cannot read {} (face {}): FreeType error {}", source.path, source.faceIndex, error);
            return false;
        }
    } else {
        // FreeType does not copy a memory font, so these bytes must stay in place until the face
        // is closed. Each failure path below removes the entry again, which keeps _fileBytes
        // limited to faces in use.
        std::string& bytes = _fileBytes.emplace_back();
        if (AssetFile::Read(source.path, bytes) != AssetFile::Status::Ok) {
            log::Error("Font: cannot read {} (face {})", source.path, source.faceIndex);
            _fileBytes.pop_back();
            return false;
        }
        if (const FT_Error error = FT_New_Memory_Face(_library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                                      static_cast<FT_Long>(bytes.size()), source.faceIndex, &face)) {
            log::Error("Font: cannot read {} (face {}): FreeType error {}", source.path, source.faceIndex, error);
            _fileBytes.pop_back();
            return false;
        }
    }
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        log::Error("Font: {} (face {}) is not a scalable Unicode font", source.path, source.faceIndex);
        // The face is closed before its bytes are dropped, as it may still refer to them.
        FT_Done_Face(face);
        if (!mapped) _fileBytes.pop_back();
        return false;
    }
    // Only the first face sets the line metrics, so fallback characters do not change the line
    // height. They are fractions of the em, and the descender is negative below the baseline: with
    // 1000 units, ascender 880, descender -120 and height 900, the line height is max(0.9, 0.88 +
    // 0.12) = 1.
    if (_faces.empty()) {
        const float em = static_cast<float>(face->units_per_EM);
        _ascender = static_cast<float>(face->ascender) / em;
        _descender = static_cast<float>(face->descender) / em;
        _lineHeight = std::max(static_cast<float>(face->height) / em, _ascender - _descender);
    }
    _faces.push_back(face);
    _resolved.clear();  // a new face may supply characters that fell back before
    return true;
}

bool Font::LoadSystemFonts(const FontCandidates& candidates)
{
    // Missing files are expected (only some packages are installed); files that exist but do not
    // load are reported by AddFace.
    const auto loadFirst = [this](const std::vector<FontSource>& list) -> const FontSource* {
        for (const FontSource& source : list) {
            std::error_code ec;
            // The error_code overload reports an unreadable path as false instead of throwing.
            if (std::filesystem::is_regular_file(source.path, ec) && AddFace(source)) return &source;
        }
        return nullptr;
    };
    // Loaded before the Latin font, so it comes first in Resolve: the Latin face serves only
    // characters the Chinese one lacks.
    const FontSource* cjk = loadFirst(candidates.cjk);
    const FontSource* latin = loadFirst(candidates.latin);
    if (cjk) log::Info("Font: Chinese text from {} (face {})", cjk->path, cjk->faceIndex);
    if (!cjk) {
        log::Error("Font: no Chinese font found; install the Debian package fonts-wqy-microhei (or fonts-noto-cjk). "
                   "Chinese characters draw as boxes{}",
                   latin ? ", Latin text uses " + latin->path : " and so does Latin text: no Latin font either");
    }
    // False means no Chinese font, even when a Latin one was loaded and is in use.
    return cjk != nullptr;
}

// The result must not be kept across AddFace, which clears this cache.
const Font::Resolved& Font::Resolve(char32_t cp)
{
    if (auto it = _resolved.find(cp); it != _resolved.end()) return it->second;
    Resolved r;
    if (cp >= 0x20) {
        // FT_Get_Char_Index returns 0 for a character the face lacks, so the search goes on to the
        // next face.
        for (std::size_t i = 0; i < _faces.size() && r.face < 0; ++i)
            if (const FT_UInt index = FT_Get_Char_Index(_faces[i], cp)) {
                r.face = static_cast<int>(i);
                r.glyphIndex = index;
            }
        if (r.face < 0 && !_faces.empty()) r.face = 0;  // glyph 0: the face's missing-glyph box
        if (r.face >= 0) {
            FT_Face face = _faces[static_cast<std::size_t>(r.face)];
            FT_Fixed advance = 0;
            // FT_LOAD_NO_SCALE gives the advance in font units, so one cached value serves all
            // pixel sizes: 512 units of a 1024-unit em are 0.5.
            FT_Get_Advance(face, r.glyphIndex, FT_LOAD_NO_SCALE, &advance);
            r.advance = static_cast<float>(advance) / static_cast<float>(face->units_per_EM);
        } else {
            r.advance = cp == ' ' ? 0.3f : 0.6f;
        }
    }
    return _resolved.emplace(cp, r).first->second;
}

float Font::GetAdvance(char32_t cp)
{
    return Resolve(cp).advance;
}

const Glyph* Font::GetGlyph(char32_t cp, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The size fills the upper 32 bits and the character the lower ones, so 'A' (0x41) at 16
    // pixels has the key 0x1000000041.
    const std::uint64_t key = static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(pixelSize) << 32);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    const Resolved& r = Resolve(cp);
    // Empty results are cached as well, so a glyph that failed to load or found no room in the
    // atlas is not tried again.
    return &_glyphs.emplace(key, cp < 0x20 ? Glyph{} : Rasterize(r, pixelSize)).first->second;
}

Glyph Font::Rasterize(const Resolved& r, int pixelSize)
{
    Glyph glyph;
    if (r.face < 0) {
        // No font at all: an outlined box the size of a capital letter, so text stays visible.
        const int w = std::max(3, pixelSize / 2);
        const int h = std::max(3, pixelSize * 7 / 10);
        // The minimums keep a hole in the smallest box: 3 by 3 with a border of 1. At 32 pixels it
        // is 16 by 22 with a border of 2.
        const int t = std::max(1, pixelSize / 16);
        std::vector<unsigned char> box(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < t || y < t || x >= w - t || y >= h - t) box[static_cast<std::size_t>(y) * w + x] = 255;
        if (auto region = _atlas.Add(w, h, box.data(), w)) glyph.region = *region;
        glyph.bearingX = pixelSize / 20;
        glyph.bearingY = h;
        ++_rasterized;
        return glyph;
    }
    FT_Face face = _faces[static_cast<std::size_t>(r.face)];
    // The size belongs to the face, which all sizes share, so it is set before each load. A width
    // of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(face, r.glyphIndex, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;
    // This bitmap lives in the face's glyph slot, which the next load overwrites, so it is handed
    // to the atlas before returning.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.bearingX = face->glyph->bitmap_left;
    glyph.bearingY = face->glyph->bitmap_top;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) return glyph;  // blank (space)
    ++_rasterized;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        if (auto region = _atlas.Add(w, h, bitmap.buffer, bitmap.pitch)) glyph.region = *region;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // With a negative pitch the top row is last in memory. For 3 rows and a pitch of -4, row0
        // is buffer + 8, and adding the pitch steps to +4 and then 0.
        const unsigned char* row0 = bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<std::ptrdiff_t>(h - 1) * -bitmap.pitch;
        std::vector<unsigned char> gray(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = row0 + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20. Bits widen
            // to 0 or 255 to match the grey glyphs.
            for (int x = 0; x < w; ++x) gray[static_cast<std::size_t>(y) * w + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
        if (auto region = _atlas.Add(w, h, gray.data(), w)) glyph.region = *region;
    }
    return glyph;
}

}  // namespace engine
