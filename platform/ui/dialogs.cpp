#include "platform/ui/dialogs.h"

#include <filesystem>
#include <system_error>

#include "platform/io/files.h"

namespace qv::ui {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(separator, start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::string> patternsOf(std::string_view list) {
    std::vector<std::string> patterns;
    for (const std::string_view p : split(list, ';'))
        if (!trimmed(p).empty()) patterns.emplace_back(trimmed(p));
    return patterns;
}

// An absolute, clean folder without its closing separator, as a dialog lists it.
std::string listedFolder(std::string_view path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = fs::absolute(io::nativePath(path), error).lexically_normal();
    if (error) folder = fs::path(io::nativePath(path)).lexically_normal();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::vector<FileFilter> parseFilter(std::string_view filter) {
    std::vector<FileFilter> filters;
    if (trimmed(filter).empty()) return filters;
    const std::vector<std::string_view> parts = split(filter, '|');
    std::size_t i = 0;
    for (; i + 1 < parts.size(); i += 2) {
        std::string_view name = trimmed(parts[i]);
        if (name.ends_with(')'))
            if (const auto open = name.rfind('('); open != std::string_view::npos)
                name = trimmed(name.substr(0, open));
        filters.push_back({std::string(name), patternsOf(parts[i + 1])});
    }
    if (i < parts.size() && !trimmed(parts[i]).empty())
        filters.push_back({{}, patternsOf(parts[i])});
    return filters;
}

FileDialogView fileDialogView(const FileDialogRequest& request) {
    FileDialogView view;
    view.filters = parseFilter(request.filter);
    const std::string& proposed = request.fileName;
    const std::size_t slash = proposed.find_last_of("/\\");
    if (slash == std::string::npos) {
        view.folder = listedFolder(request.initialDir);
        view.name = proposed;
        return view;
    }
    const std::string folder = proposed.substr(0, slash + 1);
    const bool absolute = folder.front() == '/' || folder.front() == '\\';
    view.folder = listedFolder(absolute ? folder : request.initialDir + "/" + folder);
    view.name = proposed.substr(slash + 1);
    return view;
}

std::string chosenFile(const FileDialogView& view, std::string_view typed,
                       std::string_view defaultExt) {
    std::string path(typed);
    if (!typed.starts_with('/')) path = (view.folder == "/" ? "/" : view.folder + "/") + path;
    const std::size_t name = path.rfind('/') + 1;
    if (!defaultExt.empty() && path.find('.', name) == std::string::npos)
        path += "." + std::string(defaultExt);
    return path;
}

}  // namespace qv::ui
