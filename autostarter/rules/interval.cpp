/*
 * Looks interval texts up in kIntervals and ends folder texts with a separator.
 */
#include "autostarter/rules/interval.h"

#include "platform/io/default_install.h"

namespace qv::autostarter {

std::optional<std::uint32_t> intervalFor(std::string_view text) {
    for (const auto& choice : kIntervals)
        if (choice.text == text) return choice.ms;
    return std::nullopt;
}

std::string withFolderEnd(std::string folder) {
    // Emptiness is tested first, since back() on an empty string is undefined.
    if (folder.empty() || (folder.back() != '\\' && folder.back() != io::kSeparator))
        folder += io::kSeparator;
    return folder;
}

}  // namespace qv::autostarter
