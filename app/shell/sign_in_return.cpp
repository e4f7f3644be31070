#include "app/shell/sign_in_return.h"

#include <exception>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/models/get_user_details_model.h"
#include "app/shell/navigator.h"
#include "app/services/storage/preferences.h"
#include "app/services/session/sign_in_session.h"

namespace sign_in_return_detail {

// Who the profile of the current token belongs to; empty when the profile cannot be read.
QCoro::Task<QString> profileAccount() {
    try {
        auto read = ApiService().showUserDetails({});
        const GetUserDetailsModel profile = co_await std::move(read);
        co_return profile.sId.value_or(QString()).trimmed();
    } catch (const std::exception&) {
        co_return QString();
    }
}

// The account whose writes are queued now: the queues tag them with it.
QString currentOwner() { return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()).trimmed(); }

}  // namespace sign_in_return_detail

SignInReturn::Waiting& SignInReturn::slot() {
    static Waiting waiting;
    return waiting;
}

SignInReturn::AccountLookup& SignInReturn::lookup() {
    static AccountLookup current;
    return current;
}

void SignInReturn::setAccountLookup(AccountLookup lookup) { SignInReturn::lookup() = std::move(lookup); }

bool SignInReturn::request(QWidget* page) {
    Navigator* nav = page ? Navigator::of(page) : nullptr;
    if (!nav || nav->topPage() != page) return false;
    slot() = Waiting{page, nav, nav->topRoute(), sign_in_return_detail::currentOwner()};
    return true;
}

// The route is compared, not the widget: a popped page may live on for its leaving transition.
bool SignInReturn::onStack(const Waiting& w) {
    const PageRoutePtr route = w.route.lock();
    if (!w.page || !w.navigator || !route) return false;
    return w.navigator->routes().contains(route);
}

QWidget* SignInReturn::waiting() {
    const Waiting& w = slot();
    return onStack(w) ? w.page.data() : nullptr;
}

bool SignInReturn::returnToWaiting() {
    const Waiting w = slot();
    clear();
    if (!onStack(w)) return false;
    startTask(QStringLiteral("SignInReturn.returnIfSameAccount"), returnIfSameAccount(w));
    return true;
}

QCoro::Task<void> SignInReturn::returnIfSameAccount(Waiting w) {
    AccountLookup find = lookup() ? lookup() : AccountLookup(&sign_in_return_detail::profileAccount);
    auto found = find();
    const QString signedIn = co_await std::move(found);
    if (!w.navigator) co_return;
    // An unknown owner or account cannot be shown to be the same one: the page is not handed on.
    const bool same = !w.ownerId.isEmpty() && signedIn == w.ownerId;
    if (same) SignInSession::instance().confirmOwner(signedIn);
    if (same && onStack(w)) {
        const PageRoutePtr route = w.route.lock();
        w.navigator->popUntil([route](const PageRoutePtr& r) { return r == route; });
        co_return;
    }
    auto home = w.navigator->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll());
    co_await std::move(home);
}

void SignInReturn::clear() { slot() = Waiting{}; }
