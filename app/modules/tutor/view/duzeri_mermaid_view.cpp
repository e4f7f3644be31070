#include "app/modules/tutor/view/duzeri_mermaid_view.h"
#include "app/modules/tutor/view/duzeri_accent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/models/json_kit.h"
#include "app/modules/tutor/store/duzeri_mermaid_page.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcDuzeriMermaid, "pelskora.tutor.diagram")

namespace {

// View ids only need to be unique among the live web views of this process.
qint64 duzeriMermaidNextViewId() {
    static qint64 next = 48'000;
    return ++next;
}

CustomButton* duzeriMermaidButton(const QString& text, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.icon = icon;
    p.height = 28;
    p.radius = 14;
    p.fontSize = 11;
    p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

TextStyle duzeriMermaidMono(const QObject* c) {
    TextStyle t = AppTokens::base(c, 400, 12, AppTokens::ink(c));
    t.font.setFamily(QStringLiteral("monospace"));
    t.font.setStyleHint(QFont::Monospace);
    return t;
}

}  // namespace

DuzeriMermaidView::DuzeriMermaidView(QString source, int heightLimit, Options options, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), heightLimit_(std::max(120, heightLimit)), options_(std::move(options)),
      viewId_(duzeriMermaidNextViewId()) {
    setObjectName(QStringLiteral("DuzeriMermaidView"));
    if (!options_.viewFactory) {
        options_.viewFactory = [](const QVariantMap& params, QWidget* parent) -> QWidget* {
            engine::Engine* running = engine::Engine::running();
            return running ? running->createPlatformView(QString::fromLatin1(engine::views::kWebView), params, parent) : nullptr;
        };
    }
    // A page that loaded but never reports (its script never ran, its renderer went away) would
    // leave the spinner up for good: a while after its load the source is shown instead. The
    // time counts from the load's end, as the shipped script takes long to read on a slow machine.
    silence_ = new QTimer(this);
    silence_->setSingleShot(true);
    connect(silence_, &QTimer::timeout, this, [this] {
        if (!rendered_ && !error_) giveUpOnThePage();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s6);
    header->addWidget(new KitIconView(QStringLiteral("account_tree"), 14, [](const QObject* c) { return AppTokens::muted(c); }, this));
    label_ = new KitText(QStringLiteral("diagram"), [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::muted(c)); }, this);
    header->addWidget(label_, 1);
    toggle_ = duzeriMermaidButton(QStringLiteral("View source"), QStringLiteral("code"), [this] {
        showingSource_ = !showingSource_;
        refresh();
    }, this);
    header->addWidget(toggle_);
    open_ = duzeriMermaidButton(QStringLiteral("Open"), QStringLiteral("fullscreen"), [this] { openFullPage(); }, this);
    header->addWidget(open_);
    header->addWidget(duzeriMermaidButton(QStringLiteral("Copy"), QStringLiteral("content_copy"), [this] {
        QGuiApplication::clipboard()->setText(source_);
        startTask(QStringLiteral("tutor diagram copied"), BottomToast::showSnackBar(this, QStringLiteral("Mermaid source copied"), AppTokens::ink2(this), 1000));
    }, this));
    column->addLayout(header);
    diagram_ = new QWidget(this);
    diagram_->installEventFilter(this);
    auto* diagramColumn = new QVBoxLayout(diagram_);
    diagramColumn->setContentsMargins(0, 0, 0, 0);
    busy_ = new QWidget(diagram_);
    auto* busyRow = new QHBoxLayout(busy_);
    busyRow->addStretch();
    busyRow->addWidget(new KitSpinner(16, 2, [](const QObject* c) { return AppTokens::accent(c); }, busy_));
    busyRow->addWidget(new KitText(QStringLiteral("Rendering diagram…"), [](const QObject* c) { return AppTokens::caption(c); }, busy_));
    busyRow->addStretch();
    diagramColumn->addWidget(busy_);
    diagramColumn->addStretch();
    column->addWidget(diagram_);
    sourceBox_ = new QWidget(this);
    auto* sourceColumn = new QVBoxLayout(sourceBox_);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    // The program draws diagrams with the web engine it ships, so there is no runtime for the
    // student to install: the warning says what is missing without sending them to a download.
    warning_ = new KitText(QStringLiteral("Diagrams need the program's web view, which is not available here; the diagram's source is shown instead."),
                           [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::warning(c)); }, sourceBox_);
    sourceColumn->addWidget(warning_);
    // A label rather than the kit's painted text: the student selects and copies parts of the
    // source with the mouse or the keys.
    code_ = new QLabel(sourceBox_);
    code_->setTextFormat(Qt::PlainText);
    code_->setText(source_);
    code_->setWordWrap(true);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code_->setAccessibleName(QStringLiteral("Diagram source"));
    styleSource();
    sourceColumn->addWidget(code_);
    column->addWidget(sourceBox_);
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kWebViewEvents), this);
    connect(events_, &engine::EventChannel::event, this, [this](const QVariant& value) {
        const QVariantMap map = value.toMap();
        if (map.value(QStringLiteral("viewId")).toLongLong() != viewId_) return;
        const QString event = map.value(QStringLiteral("event")).toString();
        if (event == QLatin1String("message")) onPageMessage(map.value(QStringLiteral("data")).toString());
        // A load that ends unsuccessfully was most often replaced by the next one (a reply still
        // streaming its diagram); the silence after a load that ended is what tells a page that
        // cannot draw.
        else if (event == QLatin1String("loadFinished") && map.value(QStringLiteral("ok")).toBool() && !rendered_ && !error_)
            silence_->start(options_.reportTimeoutMs);
    });
    refresh();
}

DuzeriMermaidView::~DuzeriMermaidView() { delete web_.data(); }

void DuzeriMermaidView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown in another window than it was made for (the full page joins its window late), it
    // takes that window's theme.
    styleSource();
    if (started_) return;
    started_ = true;
    start();
}

void DuzeriMermaidView::start() {
    if (duzeri_mermaid_page::scriptAvailable())
        web_ = options_.viewFactory({{QStringLiteral("viewId"), viewId_},
                                     {QStringLiteral("html"), duzeri_mermaid_page::build(source_, AppTokens::isDark(this))},
                                     {QStringLiteral("baseUrl"), duzeri_mermaid_page::baseUrl().toString()},
                                     // The box's own fill, opaque: a transparent page would be drawn
                                     // over the spinner and over any dialog above the reply.
                                     {QStringLiteral("backgroundColor"), boxColor().name()}},
                                    diagram_);
    if (!web_) {
        qCInfo(lcDuzeriMermaid).noquote() << (duzeri_mermaid_page::scriptAvailable() ? "no web view for diagrams" : "no mermaid shipped beside the program")
                                          << ": showing the source";
        unavailable_ = true;
        showingSource_ = true;
        // Names no runtime to install, for the reason the warning line gives.
        error_ = QStringLiteral("Web view unavailable — showing source.");
    } else {
        web_->setAccessibleName(QStringLiteral("Diagram"));
        web_->setFocusPolicy(Qt::NoFocus);
        web_->setGeometry(diagram_->rect());
        web_->lower();
        // Made after the area was shown, a child stays hidden until it is shown itself.
        web_->show();
    }
    refresh();
}

void DuzeriMermaidView::load() {
    if (!web_) return;
    silence_->stop();
    const QVariantMap args{{QStringLiteral("viewId"), viewId_},
                           {QStringLiteral("html"), duzeri_mermaid_page::build(source_, AppTokens::isDark(this))},
                           {QStringLiteral("baseUrl"), duzeri_mermaid_page::baseUrl().toString()}};
    startTask(QStringLiteral("tutor diagram load"), [args]() -> QCoro::Task<void> {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWebView));
        auto call = channel.invoke(QStringLiteral("loadHtml"), args);
        co_await std::move(call);
    });
}

// The failure path of a web view that cannot be started: the source, with the warning line.
void DuzeriMermaidView::giveUpOnThePage() {
    qCWarning(lcDuzeriMermaid).noquote() << "the diagram page loaded but did not draw within" << options_.reportTimeoutMs
                                         << "ms: showing the source";
    unavailable_ = true;
    showingSource_ = true;
    error_ = QStringLiteral("Web view unavailable — showing source.");
    delete web_.data();
    refresh();
}

void DuzeriMermaidView::setSource(const QString& source) {
    if (source == source_) return;
    source_ = source;
    rendered_ = false;
    error_.reset();
    code_->setText(source_);
    load();
    refresh();
}

void DuzeriMermaidView::onPageMessage(const QString& text) {
    const Json json = json_kit::parse(text.toUtf8());
    if (!json.is_object()) return;
    const QString type = json_kit::textForm(json_kit::valueAt(json, "type"));
    if (type == QLatin1String("h")) {
        const Json& value = json_kit::valueAt(json, "value");
        if (!value.is_number()) return;
        height_ = std::clamp(int(std::ceil(value.get<double>())), 80, heightLimit_);
        rendered_ = true;
    } else if (type == QLatin1String("err")) {
        const Json& value = json_kit::valueAt(json, "value");
        error_ = value.is_null() ? QString() : json_kit::textForm(value);
    } else {
        return;
    }
    silence_->stop();
    refresh();
}

int DuzeriMermaidView::diagramAreaHeight() const { return diagram_->minimumHeight(); }

QString DuzeriMermaidView::headerLabel() const { return label_->text(); }

void DuzeriMermaidView::refresh() {
    label_->setText(!showingSource_ ? QStringLiteral("diagram") : unavailable_ ? QStringLiteral("mermaid (source only)") : QStringLiteral("mermaid (source)"));
    toggle_->setVisible(!unavailable_);
    CustomButton::Props p = toggle_->props();
    p.text = showingSource_ ? QStringLiteral("View diagram") : QStringLiteral("View source");
    p.icon = showingSource_ ? QStringLiteral("image") : QStringLiteral("code");
    toggle_->setProps(p);
    toggle_->setAccessibleName(p.text);
    open_->setVisible(!showingSource_);
    diagram_->setVisible(!showingSource_);
    diagram_->setFixedHeight(std::clamp(height_, 120, heightLimit_));
    if (web_) web_->setGeometry(diagram_->rect());
    busy_->setVisible(web_ && !rendered_ && !error_);
    if (busy_->isVisible()) busy_->raise();
    sourceBox_->setVisible(showingSource_);
    warning_->setVisible(unavailable_);
    updateGeometry();
}

void DuzeriMermaidView::openFullPage() {
    QWidget* window = this->window();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("duzeriDiagramPage"));
    auto* column = new QVBoxLayout(page);
    column->addWidget(new KitText(QStringLiteral("Diagram"), [](const QObject* c) { return AppTokens::titleMd(c); }, page));
    // The diagram may be as tall as most of the window: its body scrolls between the title and
    // Close, which stay in sight.
    auto* body = new FitScrollColumn(page);
    body->setObjectName(QStringLiteral("duzeriDiagramPageBody"));
    body->column()->addWidget(new DuzeriMermaidView(source_, int((window ? window->height() : 800) * 0.85), options_, body->body()));
    column->addWidget(body, 1);
    CustomButton::Props p;
    p.text = QStringLiteral("Close");
    p.height = 40;
    p.outlined = true;
    p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
    p.onTap = [page] { Overlays::close(page); };
    auto* close = new CustomButton(p, page);
    close->setAccessibleName(QStringLiteral("Close diagram"));
    column->addWidget(close);
    QPointer<QWidget> self(this);
    startTask(QStringLiteral("tutor diagram page"), [self, page]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto shown = Overlays::showDialog(self, page);
        co_await std::move(shown);
    });
}

void DuzeriMermaidView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const QEvent::Type t = event->type();
    if (t == QEvent::PaletteChange || t == QEvent::FontChange || t == QEvent::StyleChange) styleSource();
}

// The source in the monospace code style, in the theme's ink at the text scale of now.
void DuzeriMermaidView::styleSource() {
    const TextStyle style = duzeriMermaidMono(this);
    code_->setFont(style.font);
    QPalette palette = code_->palette();
    palette.setColor(QPalette::WindowText, style.color);
    code_->setPalette(palette);
}

bool DuzeriMermaidView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == diagram_ && event->type() == QEvent::Resize && web_) web_->setGeometry(diagram_->rect());
    return QWidget::eventFilter(watched, event);
}

QColor DuzeriMermaidView::boxColor() const { return duzeriCodeBackground(this); }

// The code background with a hairline border.
void DuzeriMermaidView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTokens::isDark(this);
    p.setBrush(boxColor());
    p.setPen(dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 15));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
