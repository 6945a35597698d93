/*
 * Turns anything thrown inside a control call into an HRESULT and keeps its text per thread.
 * callGuarded clears the text, runs the body, and on a throw calls fail(), which stores the text
 * and returns the code. lastErrorText then hands that text to the host.
 */
#include "control/ErrorBoundary.h"

#include "control/ControlError.h"
#include "platform/KovaError.h"

#include <new>
#include <string>

namespace kovaconf::control {

namespace {

// thread_local, so each host thread sees only the text of its own calls.
std::string& threadLastError() {
    thread_local std::string text;
    return text;
}

HRESULT fail(HRESULT result, const QString& text) {
    threadLastError() = text.toStdString();
    return result;
}

} // namespace

HRESULT callGuarded(const std::function<void()>& body) {
    threadLastError().clear();
    try {
        body();
        return S_OK;
    } catch (const KovaError& error) {
        return fail(hresultFromErrorNumber(error.number()), error.text());
    } catch (const ControlError& error) {
        return fail(error.result(), error.text());
    } catch (const std::bad_alloc&) {
        return fail(E_OUTOFMEMORY, QStringLiteral("Memoria esaurita"));
    } catch (const std::exception& error) {
        return fail(E_FAIL, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return fail(E_UNEXPECTED, QStringLiteral("Errore imprevisto"));
    }
}

const char* lastErrorText() {
    return threadLastError().c_str();
}

} // namespace kovaconf::control
