#include "engine/render/LineBreaker.h"

#include "engine/render/Utf8.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

namespace Engine::Render
{

namespace
{

// The line iterator is costly to make (it loads its rules and dictionaries): one per thread,
// made on first use.
icu::BreakIterator* LineIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = []
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

bool IsDigit(char32_t cp)
{
    return u_isdigit(static_cast<UChar32>(cp)) != 0;
}

bool IsSpace(char32_t cp)
{
    return cp == U' ' || cp == 0x00A0 || cp == 0x3000;
}

// The code point that ends just before a byte offset.
char32_t Before(std::string_view text, size_t offset, size_t* start = nullptr)
{
    size_t at = offset;
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80)
        --at;
    if (at > 0)
        --at;
    if (start)
        *start = at;
    size_t pos = at;
    return offset == 0 ? 0 : DecodeUtf8(text, pos);
}

// Whether a break at `offset` would part a number from its unit: the text before it ends in a
// digit, or in a digit and one space, and the text after it does not start with a space.
bool PartsNumber(std::string_view text, size_t offset)
{
    if (offset == 0 || offset >= text.size())
        return false;
    size_t pos = offset;
    if (IsSpace(DecodeUtf8(text, pos)))
        return false;
    size_t start = 0;
    char32_t last = Before(text, offset, &start);
    if (IsSpace(last))
        last = Before(text, start);
    return IsDigit(last);
}

} // namespace

std::vector<size_t> LineBreakOffsets(std::string_view utf8)
{
    std::vector<size_t> out;
    icu::BreakIterator* it = LineIterator();
    if (it == nullptr || utf8.empty())
        return out;
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return out;
    it->setText(text, status);
    if (U_SUCCESS(status))
    {
        // On UTF-8 text the iterator's offsets are byte offsets.
        for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next())
        {
            const auto offset = static_cast<size_t>(at);
            if (offset < utf8.size() && !PartsNumber(utf8, offset))
                out.push_back(offset);
        }
    }
    // The iterator keeps the text it was given; it is closed here, so the iterator is given an
    // empty text before the next use.
    it->setText(icu::UnicodeString());
    utext_close(text);
    return out;
}

BidiLevels ResolveBidi(std::string_view utf8)
{
    BidiLevels out;
    out.levels.assign(utf8.size(), 0);
    // UTF-16 for ubidi, with the byte offset of each code unit.
    std::u16string units;
    std::vector<size_t> byteOf;
    units.reserve(utf8.size());
    byteOf.reserve(utf8.size());
    bool anyRtl = false;
    for (size_t pos = 0; pos < utf8.size();)
    {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(utf8, pos);
        const auto dir = u_charDirection(static_cast<UChar32>(cp));
        anyRtl = anyRtl || dir == U_RIGHT_TO_LEFT || dir == U_RIGHT_TO_LEFT_ARABIC;
        if (cp >= 0x10000)
        {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            byteOf.push_back(start);
            byteOf.push_back(start);
        }
        else
        {
            units.push_back(static_cast<char16_t>(cp));
            byteOf.push_back(start);
        }
    }
    // Text without a right-to-left letter is all level 0: no need to run the algorithm.
    if (!anyRtl || units.empty())
        return out;
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(units.size()), 0, &status);
    if (U_FAILURE(status))
        return out;
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                  UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_SUCCESS(status))
    {
        out.rightToLeft = (ubidi_getParaLevel(bidi) & 1) != 0;
        const UBiDiLevel* levels = ubidi_getLevels(bidi, &status);
        if (U_SUCCESS(status))
            for (size_t i = 0; i < units.size(); ++i)
            {
                const size_t end = i + 1 < units.size() ? byteOf[i + 1] : utf8.size();
                for (size_t b = byteOf[i]; b < end; ++b)
                    out.levels[b] = levels[i];
            }
    }
    ubidi_close(bidi);
    return out;
}

std::vector<int> VisualOrder(const std::vector<uint8_t>& levels)
{
    std::vector<int> order(levels.size());
    if (levels.empty())
        return order;
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
    return order;
}

} // namespace Engine::Render
