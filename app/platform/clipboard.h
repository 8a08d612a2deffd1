#pragma once

#include <QString>

/** @brief The system clipboard, plain text only. */
class Clipboard {
public:
    static void setText(const QString& text);
    [[nodiscard]] static QString text();
};
