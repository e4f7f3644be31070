/*
 * Asks the service where else an item's content appears and, once the answer is in, builds a
 * bordered box with a heading row and a flow of chips. The constructor leaves only an empty column
 * and starts the load. The rest happens in a task that may outlive the strip, which is why it
 * works on copies and a guarded pointer.
 */
#include "app/modules/recall/view/cross_source_strip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"

CrossSourceStrip::CrossSourceStrip(QString itemId, VozazaService* service, QWidget* parent)
    : QWidget(parent), itemId_(std::move(itemId)), service_(service) {
    setObjectName(QStringLiteral("crossSourceStrip"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    setMinimumHeight(24);  // the gap while loading
    load();
}

void CrossSourceStrip::load() {
    if (!service_) return;
    QPointer<CrossSourceStrip> self(this);
    // The id and the service are captured by copy, so nothing before the check below reads the
    // strip's members. The strip can be destroyed during the fetch; self is then null and the task
    // ends.
    startTask(QStringLiteral("vozaza cross links"), [self, service = service_, id = itemId_]() -> QCoro::Task<void> {
        auto fetch = service->fetchCrossLinks(id);
        const std::optional<CrossSourceLinks> links = co_await std::move(fetch);
        if (!self) co_return;
        // Dropped before the early return, so a strip with nothing to list gives its reserved
        // height back.
        self->setMinimumHeight(0);
        if (!links || links->groups.isEmpty()) co_return;
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 10, self);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(10, 8, 10, 8);
        col->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(new KitIconView(QStringLiteral("hub"), 14, [](const QObject* c) { return AppTokens::muted(c); }, box));
        head->addWidget(recall_parts::overline(QStringLiteral("Also lives in"), box), 1);
        col->addLayout(head);
        auto* chips = new QWidget(box);
        auto* flow = new ChipFlowLayout(chips, 6);
        for (const CrossSourceGroup& g : links->groups)
            flow->addWidget(recall_parts::pill(vozaza_figures::crossIcon(g.source), vozaza_figures::crossChip(g.source, g.count),
                                               chips, QStringLiteral("crossChip")));
        col->addWidget(chips);
        self->column_->addWidget(box);
    });
}
