#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QWidget>

#include "app/widgets/smart_content/content_blocks.h"
#include "app/widgets/smart_content/content_column.h"
#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/smart_content/content_format.h"

class RichTextView;
class QVBoxLayout;

// Draws one piece of question text (stem, option, explanation, answer note) from the markup the
// platform sends: sanitise → detect the format → parse into blocks → lay out. Text stretches are
// selectable documents; tables and images are views of their own between them. Links open
// outside the program with the safe schemes only. Follows the theme and the text scale.
class APP_EXPORT SmartContent : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString text;
        ContentFormat format = ContentFormat::automatic;
        double fontSize = 14;
        bool selectable = false;
        bool primaryInk = false;  // body text in ink (else ink2)
        QMargins inset;
        double maxImageHeight = 480;
        ContentTheme::ProseLook prose;  // a reading look of the caller's own (zeros: the markup's)
        bool followLinks = true;        // false: links are drawn as links and a click does nothing
    };

    SmartContent(Props props, ContentEnv env, QWidget* parent = nullptr);

    // The blocks the pipeline makes of `text` (tests, the benchmark).
    static ContentBlocks blocksFor(const QString& text, ContentFormat format);
    // The blocks of text that is already sanitised, in a resolved format.
    static ContentBlocks blocksForClean(const QString& clean, ContentFormat resolved);

    const Props& props() const { return props_; }
    ContentFormat resolvedFormat() const { return content_.format(); }
    const ContentBlocks& blocks() const { return content_.blocks(); }
    // Whether anything is drawn (a blank text draws nothing).
    bool isEmptyContent() const { return empty_; }
    QList<RichTextView*> textViews() const;
    // The text of every text stretch, in order.
    QString plainText() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    // A link was clicked; `opened` tells whether its scheme let it be handed to the system.
    void linkClicked(const QString& href, bool opened);

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void clearViews();

    Props props_;
    ContentEnv env_;
    ContentColumn content_;
    QVBoxLayout* column_ = nullptr;
    bool empty_ = true;
    bool restylePending_ = false;
};
