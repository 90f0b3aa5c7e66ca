#pragma once

// The central exception handler and the guard at the event boundary of the framework's widgets. Qt's
// event delivery is no place for an exception: every mouse, key, wheel and drag-and-drop handler of a
// framework widget runs its body through GuardEvent, which catches what the body throws, lets the widget
// put itself back into a usable state and hands the exception to HandleException.
//
//     void TLDraft::mousePressEvent(QMouseEvent* event) {
//         GuardEvent([&] { ...the handler's body... }, [this] { abortMouseAction(); });
//     }
//
// By default HandleException shows the exception's message in a critical message box titled with the
// application's name; the program (or a test) replaces that through CadServices().ExceptionHandler.

#include <exception>
#include <functional>
#include <utility>

using TExceptionHandler = std::function<void(const std::exception& error)>;

// Hands error to the current exception handler. Never throws: a handler that fails is logged.
void HandleException(const std::exception& error) noexcept;

// The catching half of GuardEvent: runs recover (when given), then hands the exception to
// HandleException; an exception of no standard type gets a message of its own.
void HandleEventException(std::exception_ptr error, const std::function<void()>& recover) noexcept;

// Runs an event handler's body; nothing it throws leaves the guard. After a failure, recover runs first
// (release the mouse, end a drag), so the widget is usable again while the message is shown.
template <class Body> void GuardEvent(Body&& body, const std::function<void()>& recover = {}) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        HandleEventException(std::current_exception(), recover);
    }
}
