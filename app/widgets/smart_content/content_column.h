#pragma once
#include "app/core/app_export.h"
#include <QRgb>
#include <QString>
#include <functional>

#include "app/widgets/smart_content/content_blocks.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/smart_content/content_format.h"
#include "app/widgets/smart_content/content_theme.h"

class QTextDocument;
class QVBoxLayout;
class QWidget;

// The views of one piece of text, added to a column that a widget owns: sanitise → detect the
// format → parse into blocks → a selectable document per text stretch, tables and images as
// views of their own between them. Shared by the content widgets so that a question's text can
// sit directly in the question's own column: every stem and option is one widget level lighter.
class APP_EXPORT ContentColumn {
public:
    struct Look {
        double fontSize = 14;
        bool selectable = false;
        bool primaryInk = false;  // body text in ink (else ink2)
        double maxImageHeight = 480;
        ContentTheme::ProseLook prose;
        bool followLinks = true;  // a clicked link opens (web, mail and phone links only)
    };
    // A link was clicked; `opened` tells whether its scheme let it be handed to the system.
    using LinkHandler = std::function<void(const QString& href, bool opened)>;

    // The blocks of text that is already sanitised, in a resolved format.
    static ContentBlocks blocksForClean(const QString& clean, ContentFormat resolved);

    // Sanitises, detects and parses `text` (not blank), with the theme at `owner`. A text parsed
    // before is answered from `ParsedContentCache`.
    void parse(const QWidget* owner, const QString& text, ContentFormat format, const Look& look);
    // Whether the parsed text is one stretch of text, which a single text view draws.
    bool isSingleText() const { return blocks_.size() == 1 && blocks_.first().kind == ContentBlock::Kind::text; }
    // The document of the text block at `index` (the caller owns it).
    QTextDocument* textDocument(qsizetype index) const;
    // Adds a view for every parsed block to `column`, parented to `owner`.
    void addViews(QVBoxLayout* column, QWidget* owner, ContentEnv env, const LinkHandler& onLink) const;
    // parse() then addViews().
    void build(QVBoxLayout* column, QWidget* owner, const QString& text, ContentFormat format, const Look& look, ContentEnv env,
               const LinkHandler& onLink);
    // Whether the theme at `owner` differs from the one the views were built with: documents
    // carry resolved colours and sizes, so a theme or text-scale change needs a rebuild.
    bool themeChanged(const QWidget* owner) const;

    ContentFormat format() const { return format_; }
    const ContentBlocks& blocks() const { return blocks_; }
    void clear() { blocks_.clear(); }

private:
    // What a restyle depends on: brightness, the resolved colours and the scaled size.
    struct ThemeKey {
        bool dark = false;
        double fontSize = 0;
        QRgb primary = 0;
        QRgb accent = 0;
        QString family;
        bool operator==(const ThemeKey&) const = default;
    };
    static ThemeKey keyOf(const ContentTheme& theme);
    ContentTheme themeAt(const QWidget* owner) const;

    ContentFormat format_ = ContentFormat::plain;
    ContentBlocks blocks_;
    Look look_;
    ContentTheme theme_;
    ThemeKey themeKey_;
};
