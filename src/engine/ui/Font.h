#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

struct FontSource {
    std::string path;
    int faceIndex = 0;  // face inside a collection (.ttc)
};

// Where the system fonts are looked for, in order. The first readable CJK font is the primary
// face; the first readable Latin font backs it up for characters it lacks (and stands in for it
// when no CJK font is installed).
struct FontCandidates {
    std::vector<FontSource> cjk;
    std::vector<FontSource> latin;
    static FontCandidates Debian();  // fonts-wqy-microhei, fonts-noto-cjk, ...; fonts-dejavu-core, ...
};

// A glyph rasterised at one pixel size and stored in the atlas. Bearings are pixels from the pen
// position on the baseline to the bitmap's left and top edges (y up).
struct Glyph {
    GlyphAtlas::Region region;  // page -1: nothing to draw (space, or no room)
    int bearingX = 0;
    int bearingY = 0;
};

// A chain of FreeType faces tried in order for each character, with its glyph atlas. Layout uses
// size-independent advances in em (font size 1); drawing rasterises at the pixel size on screen.
// A character that no face has draws as the first face's missing-glyph box, or as a plain box
// when no face could be loaded at all, so text is never silently empty.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Appends a face; logs an error naming the file and returns false when it cannot be read.
    bool AddFace(const FontSource& source);
    // Loads the system fonts; logs an error naming the Debian package when no CJK font is found.
    // Returns true when the primary face is a CJK font.
    bool LoadSystemFonts(const FontCandidates& candidates);
    std::size_t GetFaceCount() const { return _faces.size(); }

    // Em metrics of the primary face: baseline to top, baseline to bottom (negative), line pitch.
    float GetAscender() const { return _ascender; }
    float GetDescender() const { return _descender; }
    float GetLineHeight() const { return _lineHeight; }
    float GetAdvance(char32_t codePoint);
    // Never null; valid as long as the font. Rasterises (and stores in the atlas) on first use.
    const Glyph* GetGlyph(char32_t codePoint, int pixelSize);

    GlyphAtlas& GetAtlas() { return _atlas; }
    std::size_t GetRasterizedCount() const { return _rasterized; }

private:
    struct Resolved {
        int face = -1;  // -1: no face, use the built-in box
        unsigned glyphIndex = 0;
        float advance = 0;  // em
    };
    const Resolved& Resolve(char32_t codePoint);
    Glyph Rasterize(const Resolved& resolved, int pixelSize);

    FT_LibraryRec_* _library = nullptr;
    std::vector<FT_FaceRec_*> _faces;
    // The font files' bytes, read through AssetFile, one per face: FreeType reads the faces from
    // them until they are done. A deque, so that adding a file moves none of the others.
    std::deque<std::string> _fileBytes;
    std::unordered_map<char32_t, Resolved> _resolved;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;  // key: code point | pixel size << 32
    GlyphAtlas _atlas;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.2f;
    std::size_t _rasterized = 0;
};

}  // namespace engine
