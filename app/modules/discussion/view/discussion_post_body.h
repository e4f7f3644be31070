#pragma once
#include <QUrl>
#include <QWidget>

#include "app/widgets/smart_content/content_theme.h"

class QVBoxLayout;

// The text of a post as its author wrote it: mentions bold, Markdown drawn by the kit's content
// renderer, links opening outside with the safe schemes only. Posts are written by anyone, so
// pictures load only from the platform's own hosts: a post naming a picture anywhere else shows
// its pictures as plain links instead, and nothing is fetched from there.
class DiscussionPostBody : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionPostBody(const QString& content, QWidget* parent = nullptr);

    QString plainText() const;
    // Whether the post's pictures were turned into links (one named a foreign host).
    bool picturesRefused() const { return refused_; }

    // Every "@handle" (3 to 32 handle characters, not inside a word, an address or a path)
    // wrapped in bold-italic marks.
    static QString withMentionMarkers(const QString& text);
    // Whether the marked text is drawn as a question stem rather than as Markdown: it uses the
    // stem marks, Markdown heading marks aside.
    static bool readsAsStem(const QString& marked);
    // A picture at `url` may be loaded: http(s) on the API's, the media's or a content host.
    static bool isPlatformPicture(const QUrl& url);
    // The Markdown to draw: unchanged when every picture is the platform's, else with picture
    // marks escaped so they read as links; `refused` tells which.
    static QString safeMarkdown(const QString& markdown, bool* refused = nullptr);
    // How a post's Markdown reads: paragraphs at 1.5, headings a few points above the body,
    // bold heavier, italics and links in the accent, quotes on the soft accent beside an accent
    // bar, code on a faint wash, lists stepped in by 18; rules keep the kit's border-tone line.
    static ContentTheme::ProseLook proseLook(const QObject* context);

private:
    QVBoxLayout* column_ = nullptr;
    QWidget* view_ = nullptr;
    bool refused_ = false;
};
