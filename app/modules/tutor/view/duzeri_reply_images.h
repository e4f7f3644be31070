#pragma once
#include <QStringList>
#include <QWidget>

// The pictures a tutor reply carries, under its text: the first four, 180 wide at their own
// proportions with rounded corners, wrapping onto more lines. Only http(s) addresses are
// fetched; a picture that does not load takes no space.
class DuzeriReplyImages : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxImages = 4;
    static constexpr int kImageWidth = 180;

    // The addresses that are fetched: web addresses only, at most four, in the reply's order.
    static QStringList shownUrls(const QStringList& urls);

    explicit DuzeriReplyImages(const QStringList& urls, QWidget* parent = nullptr);
};
