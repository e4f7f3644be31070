#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/notes_reader/store/annotations_probe.h"
#include "app/modules/notes_reader/view/annotations_sync_button.h"

class QVBoxLayout;
class Tappable;

// Under the reader's AI tools: the annotations the student made on this PDF on another device,
// counted by family (highlights, notes, drawings) and listed (the payload's by page, then the
// change records as they came); a row moves the PDF to its page, and the same annotations go to
// the PDF view as overlays. The desktop reader only reads them. The sync button sends this device's queued changes and pulls the others'; after a sync
// that brought changes the list is gathered again.
class AnnotationsListPanel : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString titleId;                          // empty: no request is made
        std::optional<QString> annotationData;    // the payload the reader already holds (see setAnnotationData)
        std::function<void(int page)> onJumpToPage;  // 1-based
        std::function<void(const QList<AnnotationOverlayItem>&)> onOverlayItems;
        AnnotationsProbe::Sources sources = AnnotationsProbe::Sources::production();
        AnnotationsSyncButton::Sync sync = AnnotationsSyncButton::production();
    };

    explicit AnnotationsListPanel(Inputs inputs, QWidget* parent = nullptr);

    // Gathers the list once (also started when the panel is first shown).
    void start();
    // Gathers the list again; the newest gathering wins.
    QCoro::Task<void> reload();
    // The reader's server copy once its fetch brought one, in place of the payload it was opened
    // with; a gathering under way still sees it when the server gives it nothing itself.
    void setAnnotationData(std::optional<QString> data) { inputs_.annotationData = std::move(data); }
    const std::optional<QString>& annotationData() const { return inputs_.annotationData; }

    bool loading() const { return loading_; }
    const QList<AnnotationListItem>& items() const { return items_; }
    const AnnotationCounts& counts() const { return counts_; }
    QStringList chipTexts() const { return chipTexts_; }
    QList<Tappable*> rowButtons() const { return rowButtons_; }
    QString noteText() const;
    AnnotationsSyncButton* syncButton() const { return sync_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clear();
    void showLoading();
    void showResult(const AnnotationsProbe::Result& result);
    QWidget* listBox();

    Inputs inputs_;
    QVBoxLayout* body_;
    AnnotationsSyncButton* sync_;
    bool started_ = false;
    bool loading_ = true;
    bool overlaysSent_ = false;
    int generation_ = 0;
    QList<AnnotationListItem> items_;
    AnnotationCounts counts_;
    QStringList chipTexts_;
    QList<Tappable*> rowButtons_;
};
