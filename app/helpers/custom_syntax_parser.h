#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// Turns Markdown explanation text into rich-text delta operations for the explanation viewers:
// {"insert": text, "attributes": {…}} in order, a line break closing each block and carrying the
// block's attributes ("header", "list", "blockquote", "code-block"); inline styles are "bold",
// "italic", "underline", "strike", "code" and "link".
APP_EXPORT QList<Json> parseCustomSyntax(const QString& markdown);
