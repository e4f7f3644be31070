#pragma once
// The free sample pages of one printed volume on a dark page: a page counter, how many sample
// pages are left, and "Buy the full set" (closes the page with "buy"). The reader never gets past
// the volume's preview limit: a turn beyond it is sent back to the last free page.
#include <QWidget>

#include "app/modules/printed_notes/store/flipbook_state.h"
#include "app/services/community/ui_cards_service.h"

class KitText;
class NotesPdfView;

class VolumeFlipbookViewer : public QWidget {
    Q_OBJECT
public:
    explicit VolumeFlipbookViewer(hardcopy_showcase::ShowcaseVolume volume, QWidget* parent = nullptr);

    const FlipbookState& state() const { return state_; }
    NotesPdfView* pdfView() const { return pdf_; }
    // The shaded panel laid over the document's foot.
    QWidget* footPanel() const { return foot_; }
    // The view's reports (also what tests drive).
    void documentLoaded(int pageCount);
    void pageReported(int page);

private:
    void refresh();

    hardcopy_showcase::ShowcaseVolume volume_;
    FlipbookState state_;
    NotesPdfView* pdf_ = nullptr;
    QWidget* foot_ = nullptr;
    KitText* counter_ = nullptr;
    KitText* status_ = nullptr;
};
