#pragma once

// The rule by which a link in a teaching document names a content item: its text begins with "URI" (in
// any case), and the item's name is what follows the first colon. The document viewer follows it, and the
// content build checks every shipped link by it; header only, so the build tool needs none of the
// program's libraries.

#include <QString>

#include <optional>

inline std::optional<QString> ContentLinkName(const QString& link) {
    if (!link.toUpper().startsWith(QLatin1String("URI")))
        return std::nullopt;
    return link.section(QLatin1Char(':'), 1);
}
