/*
 * Turns a table of file types into name filters for Qt's file dialog, and a dialog's result into
 * one path. Rows are first dropped or given a default description, then each remaining pattern
 * list is split and joined again with blanks. The functions share no state.
 */
#include "platform/filefilters.h"

#include <cstddef>

namespace rastrel {

namespace {

// Characters, not bytes: the texts are UTF-8 and a Cyrillic letter takes two bytes.
std::size_t characterCount(const std::string& text)
{
    std::size_t n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx and is skipped, so "Я" (0xD0 0xAF) counts as
    // 1.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace

std::string withTrailingSlash(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return path;
    return path + "/";
}

std::string asciiLowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<std::string> chosenPath(const DialogResult& result)
{
    // A cancelled result still holds one empty name, so a non-empty list alone proves no choice.
    if (!result.chosen || result.names.empty() || result.names.front().empty())
        return std::nullopt;
    return withTrailingSlash(result.folder) + result.names.front();
}

FilterTable offeredFilters(const FilterTable& table)
{
    if (table.empty())
        return {{"Все файлы", "*.*"}};
    FilterTable offered;
    for (const FileFilter& row : table) {
        // A lone "*" counts 1 and is dropped; "*.*" counts 3 and stays.
        if (characterCount(row.pattern) < 2)
            continue;
        offered.push_back({characterCount(row.description) < 2 ? std::string("Разные файлы") : row.description,
                           row.pattern});
    }
    return offered;
}

std::vector<std::string> qtNameFilters(const FilterTable& table)
{
    std::vector<std::string> result;
    for (const FileFilter& row : offeredFilters(table)) {
        std::string patterns;
        std::string piece;
        // Empty pieces add nothing, so "*.a; *.b" gives "*.a *.b" with a single blank.
        auto flush = [&] {
            if (piece.empty())
                return;
            if (!patterns.empty())
                patterns += ' ';
            patterns += piece == "*.*" ? "*" : piece;
            piece.clear();
        };
        for (const char c : row.pattern) {
            if (c == ';' || c == ' ')
                flush();
            else
                piece += c;
        }
        // The last pattern may have no separator after it to flush it.
        flush();
        result.push_back(row.description + " (" + patterns + ")");
    }
    return result;
}

}  // namespace rastrel
