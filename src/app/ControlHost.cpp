/*
 * Drives the control as a COM client does. It gets the class factory from the server's entry
 * point, creates an instance as IUnknown, queries it for _Configura and calls parametri or
 * parametriTM. The first failing HRESULT ends the call with a text for it.
 */
#include "ControlHost.h"

#include "control/ComPtr.h"
#include "control/Guids.h"

namespace kovaconf::app {

using namespace control;

namespace {

CallOutcome failed(HRESULT result, const QString& text) {
    // An empty text falls back to the generic HRESULT message.
    return {result, text.isEmpty() ? describeFailure(result) : text};
}

} // namespace

QString describeFailure(HRESULT result) {
    return QStringLiteral("Chiamata al controllo Configura non riuscita (HRESULT 0x") +
           QString::number(static_cast<quint32>(result), 16).toUpper() + QStringLiteral(").");
}

CallOutcome callConfigura(const ServerEntryPoints& server, bool modoTM) {
    ComPtr<IClassFactory> factory;
    HRESULT result = server.getClassObject(&CLSID_Configura, &IID_IClassFactory, factory.put());
    if (!succeeded(result))
        return failed(result, QString());
    ComPtr<IUnknown> control;
    result = factory->CreateInstance(nullptr, IID_IUnknown, control.put());
    if (!succeeded(result))
        return failed(result, QString());
    ComPtr<_Configura> configura;
    result = control->QueryInterface(IID__Configura, configura.put());
    if (!succeeded(result))
        return failed(result, QString());
    result = modoTM ? configura->parametriTM() : configura->parametri();
    if (!succeeded(result))
        return failed(result, QString::fromUtf8(server.lastError()));
    return {};
}

} // namespace kovaconf::app
