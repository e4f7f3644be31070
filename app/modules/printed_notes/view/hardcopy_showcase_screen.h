#pragma once
// The product page of one printed book: its showcase as one column of sections, the buy bar,
// and the volumes' sample pages.
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/community/ui_cards_service.h"

class QVBoxLayout;
class KitText;

class HardcopyShowcaseScreen : public QWidget {
    Q_OBJECT
public:
    explicit HardcopyShowcaseScreen(QString bookId, QWidget* parent = nullptr);

    const std::optional<HardcopyShowcase>& showcase() const { return showcase_; }
    bool loading() const { return loading_; }
    // The checkout with this book, one copy.
    void buy();
    void openPreview(const hardcopy_showcase::ShowcaseVolume& volume);
    // The spine colour of a volume's "spine_color_hex" ("#" removed, "FF" in front).
    static QColor spineColor(const QString& hex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(bool force);
    QCoro::Task<void> preview(hardcopy_showcase::ShowcaseVolume volume);
    void rebuild();
    void addHero(const HardcopyShowcase& s);
    void addVolumes(const HardcopyShowcase& s);
    void addWhatsInside(const HardcopyShowcase& s);
    void addSellingPoints(const HardcopyShowcase& s);
    void addSocialProof(const HardcopyShowcase& s);
    void addComparison(const HardcopyShowcase& s);
    void addDelivery(const HardcopyShowcase& s);
    void addFaq(const HardcopyShowcase& s);
    void addHeading(const QString& title, const QString& trailing = QString());
    void rebuildBuyBar();

    QString bookId_;
    std::optional<HardcopyShowcase> showcase_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    KitText* title_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* buyBar_ = nullptr;
};
