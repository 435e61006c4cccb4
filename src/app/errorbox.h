#pragma once

#include <QString>
#include <functional>

class QWidget;
#include <type_traits>

// How an error that ends an event handler reaches the user.
namespace ErrorBox {

inline const QString kTitle = QStringLiteral("Quiravo 1.0");

// The message as the box shows it: a full stop is added unless the message is
// empty or already ends in a character at or below '.' (a blank, "!", ")", ".").
QString text(const QString &message);

// Shows the text. The default is the modal error box; tests install their own.
using Reporter = std::function<void(const QString &text)>;
void setReporter(Reporter reporter);

// Releases the mouse, whether a control grabbed it or a press holds it, so
// that the pointer is free after the box; then reports the message.
void show(const QString &message);

// The widget that took the press of a mouse button still held, which Qt
// sends every mouse event until the release; null when no button is held.
QWidget *pressHolder();

// Runs an event handler; an error it raises ends it and is reported.
void guard(const std::function<void()> &handler);

// The handler made safe to call from an event: what it raises is reported,
// and its result is then the default value of its type.
template<typename Handler>
auto guarded(Handler handler)
{
    return [handler](auto &&...args) {
        using Result = std::invoke_result_t<const Handler &, decltype(args)...>;
        if constexpr (std::is_void_v<Result>) {
            guard([&] { handler(args...); });
        } else {
            Result result{};
            guard([&] { result = handler(args...); });
            return result;
        }
    };
}

} // namespace ErrorBox
