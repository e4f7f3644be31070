#pragma once
#include <QWidget>

// The first step of the reader's tour: an invisible box over the top right of the PDF area,
// where the annotation tools open. It lets every click through and follows its parent's size.
class ReaderTourAnchor : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kKey = "annotate";
    explicit ReaderTourAnchor(QWidget* parent);

    // Offers the reader's tour once the walkthrough service says it is due; its one placed step
    // is the anchor inside `page`.
    static void startTour(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
};
