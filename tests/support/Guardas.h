#pragma once
// Guards for the global state a test changes. Each one takes note of what was
// there when it was made and puts it back when it goes out of scope, whatever
// the test's outcome (a failed ASSERT returns early; the guard still runs), so
// that no test depends on the one before it:
//
//   GuardaAmbiente url("ORLAVO_CEPURL", srv.url());     // or std::nullopt: unset
//   GuardaPastaTrabalho pasta(dir.path());
//   GuardaValor gancho(TTela::EscolherCliente, [](QWidget*) { ... });
//   auto raiz = Trocar(paths::installRoot, paths::setInstallRoot, dir.path());
//   AoSair fim([] { ... });                               // any other restore step
//
// The printers (ImpressorasTeste.h), the bank strategies
// (BancoRegistradoTeste.h) and the screen factories (FabricaTelaTeste.h) have
// guards of their own. Guards are members of a fixture or locals of a test;
// they are neither copied nor moved.
#include <QByteArray>
#include <QDir>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace orlavo::test {

// Runs a restore step when the scope ends.
class AoSair {
public:
    explicit AoSair(std::function<void()> desfazer) : desfazer_(std::move(desfazer)) {}
    AoSair(AoSair&& o) noexcept : desfazer_(std::exchange(o.desfazer_, nullptr)) {}
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;
    AoSair& operator=(AoSair&&) = delete;
    ~AoSair()
    {
        if (desfazer_) desfazer_();
    }

private:
    std::function<void()> desfazer_;
};

// A variable (a hook, a flag) set for the scope and given back its value.
template <class T> class GuardaValor {
public:
    template <class U> GuardaValor(T& variavel, U&& novo) : variavel_(variavel), antigo_(std::move(variavel))
    {
        variavel_ = std::forward<U>(novo);
    }
    GuardaValor(const GuardaValor&) = delete;
    GuardaValor& operator=(const GuardaValor&) = delete;
    ~GuardaValor() { variavel_ = std::move(antigo_); }

private:
    T& variavel_;
    T antigo_;
};

// A setting kept behind a getter and a setter, changed for the scope:
// the setter is called again with what the getter gave before.
template <class Ler, class Definir, class V> [[nodiscard]] AoSair Trocar(Ler ler, Definir definir, V&& novo)
{
    auto antigo = ler();
    definir(std::forward<V>(novo));
    return AoSair([definir, antigo]() mutable { definir(std::move(antigo)); });
}

// An environment variable set (or removed, with std::nullopt) for the scope.
class GuardaAmbiente {
public:
    GuardaAmbiente(const char* nome, const std::optional<QString>& valor) : nome_(nome)
    {
        if (qEnvironmentVariableIsSet(nome)) antigo_ = qgetenv(nome);
        if (valor) qputenv(nome, valor->toUtf8());
        else qunsetenv(nome);
    }
    GuardaAmbiente(const char* nome, const char* valor) : GuardaAmbiente(nome, std::optional<QString>(QString::fromUtf8(valor))) {}
    GuardaAmbiente(const GuardaAmbiente&) = delete;
    GuardaAmbiente& operator=(const GuardaAmbiente&) = delete;
    ~GuardaAmbiente()
    {
        if (antigo_) qputenv(nome_.constData(), *antigo_);
        else qunsetenv(nome_.constData());
    }

private:
    QByteArray nome_;
    std::optional<QByteArray> antigo_;
};

// The process's working folder changed for the scope.
class GuardaPastaTrabalho {
public:
    explicit GuardaPastaTrabalho(const QString& pasta) : antiga_(QDir::currentPath()) { QDir::setCurrent(pasta); }
    GuardaPastaTrabalho(const GuardaPastaTrabalho&) = delete;
    GuardaPastaTrabalho& operator=(const GuardaPastaTrabalho&) = delete;
    ~GuardaPastaTrabalho() { QDir::setCurrent(antiga_); }

private:
    QString antiga_;
};

} // namespace orlavo::test
