#pragma once
#include <QWidget>

class QVariantAnimation;

// The 2-pixel line under the reader's bar: the share of the pages reached, in the accent on the
// border. A new page count (another document, or the first report) cross-fades the line from
// its old share to the new one over 220 ms; a page turn within one document moves it at once.
class ReaderProgressLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 220;

    explicit ReaderProgressLine(QWidget* parent = nullptr);
    // The share reached (clamped to 0…1) of a document of `pageCount` pages (0: none known).
    void setProgress(double share, int pageCount);
    double share() const { return share_; }
    bool fading() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0;
    double fadingShare_ = 0;  // the share shown before the page count changed
    int pageCount_ = 0;
    QVariantAnimation* fade_ = nullptr;
};
