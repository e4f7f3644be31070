#pragma once
#include <functional>

#include "app/modules/mcq_bank/view/older_catalogue_content.h"
#include "app/widgets/tappable.h"

// One tile of the older catalogue pages: a chapter or topic tile (an icon square, the name, the
// question count, the description, the status row and, once practised, the practice block and
// the progress bar) or a test card (a larger icon square, the name, the count, the paper's
// instructions, the status row and, once attempted, the last sessions).
class CatalogueTile : public Tappable {
    Q_OBJECT
public:
    CatalogueTile(older_catalogue::Page page, older_catalogue::Tile tile, std::function<void()> onTap,
                  QWidget* parent = nullptr);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addLevelBody(class QVBoxLayout* column);
    void addPaperBody(class QVBoxLayout* column);

    older_catalogue::Page page_;
    older_catalogue::Tile tile_;
    std::function<void()> onTap_;
};
