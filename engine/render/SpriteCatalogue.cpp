/*
 * Keeps SVG sprites in a vector and maps each id to its index there. LoadFolder registers names
 * alone, in a fixed path order, and At reads a file when its sprite is first asked for, while Add
 * takes text already in memory and parses it at once. Either way ParseHeader runs first and its
 * size goes to PlainColor, which picks out sprites that are a single fill. The parsing is a light
 * text scan for the few forms needed, not an XML reader. Indices stay valid because entries are
 * only appended.
 */
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Engine::Render
{

namespace
{

// The value of an attribute of the root <svg> element, or nothing.
std::optional<std::string_view> RootAttribute(std::string_view svg, std::string_view name)
{
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos)
        return std::nullopt;
    const size_t close = svg.find('>', open);
    const std::string_view root = svg.substr(open, close == std::string_view::npos ? svg.npos : close - open);
    size_t at = 0;
    while ((at = root.find(name, at)) != std::string_view::npos)
    {
        // The name must follow white space, so a search for "width" passes over the end of
        // "stroke-width" and goes on behind it.
        const bool startsWord =
            at > 0 && (root[at - 1] == ' ' || root[at - 1] == '\n' || root[at - 1] == '\t');
        const size_t eq = at + name.size();
        if (startsWord && eq + 1 < root.size() && root[eq] == '=' &&
            (root[eq + 1] == '"' || root[eq + 1] == '\''))
        {
            const char quote = root[eq + 1];
            const size_t end = root.find(quote, eq + 2);
            if (end == std::string_view::npos)
                return std::nullopt;
            // The result is a view into `svg` and lasts only as long as that text.
            return root.substr(eq + 2, end - eq - 2);
        }
        at = eq;
    }
    return std::nullopt;
}

// Reads numbers parted by spaces, commas or tabs and stops quietly at the first thing that is not
// one, keeping what it has: "64px" gives {64}, "0 0 32 48" gives four numbers. Callers check the
// count themselves.
std::vector<float> Numbers(std::string_view text)
{
    std::vector<float> out;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        float v = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
        if (ec != std::errc())
            break;
        out.push_back(v);
        i = static_cast<size_t>(ptr - text.data());
    }
    return out;
}

// Adds the *.svg files under `folder` (recursing, except into hidden folders and through links to
// folders) to `out`, as paths relative to the folder first asked for. Straight from the directory
// entries: the start-up lists a few hundred, and the general file-system walk took a third of a
// millisecond for them.
void ListSvgFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& out)
{
    // A folder that cannot be opened adds no names and reports nothing.
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFile = entry->d_type == DT_REG;
        bool isFolder = entry->d_type == DT_DIR;
        // The entry's own type saves a stat call; only links and entries whose file system reports
        // no type need one.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            struct stat info = {};
            const std::string path = folder + "/" + std::string(name);
            if (stat(path.c_str(), &info) == 0)
            {
                isFile = S_ISREG(info.st_mode);
                // stat follows links, so a link to a file counts as a file, while a link to a
                // folder is left out and cannot lead the recursion round in a circle.
                isFolder = S_ISDIR(info.st_mode) && entry->d_type == DT_UNKNOWN;
            }
        }
        // A file named just ".svg" is passed over, as its id would be empty.
        if (isFile && name.size() > 4 && name.ends_with(".svg"))
            out.push_back(prefix + std::string(name));
        else if (isFolder && !name.starts_with('.'))
            ListSvgFiles(folder + "/" + std::string(name), prefix + std::string(name) + "/", out);
    }
    closedir(dir);
}

// Whether one relative path comes before another, comparing folder by folder ("a/z" before "a-b").
bool PathOrderLess(const std::string& a, const std::string& b)
{
    // The slash ranks below every byte. Without the unsigned cast, bytes of non-ASCII names could
    // turn negative where char is signed, and 0xFF would tie with the slash.
    const auto rank = [](char c) { return c == '/' ? -1 : static_cast<int>(static_cast<unsigned char>(c)); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return rank(x) < rank(y); });
}

} // namespace

void SpriteCatalogue::ParseHeader(std::string_view svg, Vec2& size, SliceBorder& border)
{
    // The defaults go in first, so anything missing or unusable leaves 64 by 64 and no borders.
    size = {64, 64};
    border = {};
    const auto w = RootAttribute(svg, "width");
    const auto h = RootAttribute(svg, "height");
    std::vector<float> wv = w ? Numbers(*w) : std::vector<float>{};
    std::vector<float> hv = h ? Numbers(*h) : std::vector<float>{};
    // Width and height count only as a positive pair; otherwise the last two numbers of the
    // viewBox serve, so "0 0 32 48" gives 32 by 48.
    if (!wv.empty() && !hv.empty() && wv[0] > 0 && hv[0] > 0)
        size = {wv[0], hv[0]};
    else if (const auto vb = RootAttribute(svg, "viewBox"))
    {
        const auto v = Numbers(*vb);
        if (v.size() == 4 && v[2] > 0 && v[3] > 0)
            size = {v[2], v[3]};
    }
    if (const auto slice = RootAttribute(svg, "data-slice"))
    {
        const auto v = Numbers(*slice);
        // The attribute runs left, top, right, bottom but SliceBorder holds left, bottom, right,
        // top: "1 2 3 4" becomes {1, 4, 3, 2}.
        if (v.size() == 4 && std::all_of(v.begin(), v.end(), [](float f) { return f >= 0; }))
            border = {v[0], v[3], v[2], v[1]};
    }
}

// Gives up at the first thing it does not recognise: a missed match only loses the shortcut, while
// a wrong one would fill over shape or transparency. `size` is meant to be what ParseHeader gave
// for the same text.
std::optional<Color> SpriteCatalogue::PlainColor(std::string_view svg, Vec2 size)
{
    const size_t open = svg.find("<svg");
    const size_t rootEnd = open == std::string_view::npos ? open : svg.find('>', open);
    const size_t close = svg.rfind("</svg>");
    if (rootEnd == std::string_view::npos || close == std::string_view::npos || close < rootEnd)
        return std::nullopt;
    std::string_view body = svg.substr(rootEnd + 1, close - rootEnd - 1);
    const auto trim = [](std::string_view& text)
    {
        while (!text.empty() &&
               (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() &&
               (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
            text.remove_suffix(1);
    };
    trim(body);
    for (std::string_view empty : {"<defs></defs>", "<defs/>"})
        if (body.starts_with(empty))
            body.remove_prefix(empty.size());
    trim(body);
    // A second '<' would mean another element or a comment, so the rect has to stand alone.
    if (!body.starts_with("<rect ") || !body.ends_with("/>") || body.find('<', 1) != std::string_view::npos)
        return std::nullopt;
    // Drops the six characters of "<rect " and the two of "/>"; the test above ensures that at
    // least eight are there.
    std::string_view rest = body.substr(6, body.size() - 8);
    // -1 stands for a missing attribute and never equals a size from ParseHeader, which is
    // positive.
    float width = -1, height = -1;
    std::optional<Color> fill;
    // Every attribute must be one that keeps the rectangle whole, plain and opaque.
    while (true)
    {
        trim(rest);
        if (rest.empty())
            break;
        const size_t eq = rest.find("=\"");
        if (eq == std::string_view::npos)
            return std::nullopt;
        const size_t end = rest.find('"', eq + 2);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = rest.substr(0, eq);
        const std::string_view value = rest.substr(eq + 2, end - eq - 2);
        rest.remove_prefix(end + 1);
        const std::vector<float> number = Numbers(value);
        // Numbers alone would read "100%" as 100, so the text must also hold nothing but digits
        // and dots.
        const bool plainNumber =
            number.size() == 1 && value.find_first_not_of("0123456789.") == std::string_view::npos;
        if ((name == "x" || name == "y") && plainNumber && number[0] == 0)
            continue;
        if (name == "width" && plainNumber)
            width = number[0];
        else if (name == "height" && plainNumber)
            height = number[0];
        else if (name == "fill" && value.size() == 7 && value[0] == '#' &&
                 value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos)
        {
            // Parsing starts after the '#', so "#ff8000" gives 0xff8000; short forms and colour
            // names are refused below.
            uint32_t rgb = 0;
            std::from_chars(value.data() + 1, value.data() + value.size(), rgb, 16);
            fill = Color::Rgb(rgb);
        }
        else
            return std::nullopt;
    }
    // Exact comparison works because both sides come from Numbers, which reads equal text as equal
    // floats.
    if (!fill || width != size.x || height != size.y)
        return std::nullopt;
    // A viewBox that scales or shifts the drawing would leave part of the area bare: with size 64
    // by 64 and "0 0 128 128", the rect covers only a quarter.
    if (const auto box = RootAttribute(svg, "viewBox"))
    {
        const std::vector<float> v = Numbers(*box);
        if (v.size() != 4 || v[0] != 0 || v[1] != 0 || v[2] != size.x || v[3] != size.y)
            return std::nullopt;
    }
    return fill;
}

std::optional<uint32_t> SpriteCatalogue::Add(std::string id, std::string svgText, std::filesystem::path file)
{
    if (byId.contains(id))
        return std::nullopt;
    SpriteInfo info;
    info.id = id;
    info.file = std::move(file);
    // Both parsers read svgText, so they run before it is moved away.
    ParseHeader(svgText, info.size, info.border);
    info.plain = PlainColor(svgText, info.size);
    info.svg = std::move(svgText);
    // Taken before the push, the count is the index the new entry will have.
    const auto index = static_cast<uint32_t>(sprites.size());
    sprites.push_back(std::move(info));
    byId.emplace(std::move(id), index);
    return index;
}

size_t SpriteCatalogue::LoadFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    ListSvgFiles(folder.native(), "", files);
    // In the order of their paths, folder by folder: the first of two files of one name is kept.
    std::sort(files.begin(), files.end(), PathOrderLess);
    size_t added = 0;
    for (const std::string& relative : files)
    {
        const size_t slash = relative.rfind('/');
        const size_t start = slash == std::string::npos ? 0 : slash + 1;
        // Cuts the folders and the four characters of ".svg": for "ui/icon_a.svg", start is 3 and
        // the length 13 - 3 - 4 = 6, giving "icon_a".
        std::string id = relative.substr(start, relative.size() - start - 4);
        if (byId.contains(id))
            continue;
        // Only the name is taken now; the file is read when the sprite is first asked for.
        SpriteInfo info;
        info.id = id;
        info.file = folder / relative;
        // Until At has read the file, size, borders and plain colour are only defaults.
        info.loaded = false;
        byId.emplace(std::move(id), static_cast<uint32_t>(sprites.size()));
        sprites.push_back(std::move(info));
        ++added;
    }
    return added;
}

// The index must be below Count. The reference lasts until the next Add or LoadFolder, which may
// move the entries. Though const, the first ask writes to the entry, so threads sharing a
// catalogue must take turns.
const SpriteInfo& SpriteCatalogue::At(uint32_t index) const
{
    SpriteInfo& info = sprites[index];
    if (!info.loaded)
    {
        // Set before reading, so a file that cannot be opened is not tried again; its text stays
        // empty and the header defaults apply.
        info.loaded = true;
        std::ifstream in(info.file, std::ios::binary);
        std::ostringstream text;
        if (in)
            text << in.rdbuf();
        info.svg = text.str();
        ParseHeader(info.svg, info.size, info.border);
        info.plain = PlainColor(info.svg, info.size);
    }
    return info;
}

std::optional<uint32_t> SpriteCatalogue::Find(std::string_view id) const
{
    // Hash and equal_to<> are transparent, so the lookup builds no temporary string.
    const auto it = byId.find(id);
    if (it == byId.end())
        return std::nullopt;
    return it->second;
}

} // namespace Engine::Render
