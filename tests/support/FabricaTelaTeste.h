#pragma once
// Screen factories for a test's duration: the factory a class had before (or
// none) comes back when the guard goes.
//
//   FabricaTelaTeste cli("TCadClientesForm1", [](QWidget* p) { return new QWidget(p); });
//   FabricasTelasTeste todas;   // every factory as it is now, put back at the end
//                               // (around a call that registers real screens)
#include "shell/Telas.h"

#include <QList>
#include <QPair>

namespace orlavo::test {

class FabricaTelaTeste {
public:
    FabricaTelaTeste(const QString& classe, telas::Fabrica fabrica)
        : classe_(classe), anterior_(telas::RegistrarFabrica(classe, std::move(fabrica)))
    {
    }
    FabricaTelaTeste(const FabricaTelaTeste&) = delete;
    FabricaTelaTeste& operator=(const FabricaTelaTeste&) = delete;
    ~FabricaTelaTeste() { telas::RegistrarFabrica(classe_, std::move(anterior_)); }

private:
    QString classe_;
    telas::Fabrica anterior_;
};

class FabricasTelasTeste {
public:
    FabricasTelasTeste()
    {
        for (const QString& classe : telas::Fabricas()) antes_.push_back({classe, telas::FabricaDe(classe)});
    }
    FabricasTelasTeste(const FabricasTelasTeste&) = delete;
    FabricasTelasTeste& operator=(const FabricasTelasTeste&) = delete;
    ~FabricasTelasTeste()
    {
        for (const QString& classe : telas::Fabricas()) telas::RegistrarFabrica(classe, {});
        for (auto& [classe, fabrica] : antes_) telas::RegistrarFabrica(classe, std::move(fabrica));
    }

private:
    QList<QPair<QString, telas::Fabrica>> antes_;
};

} // namespace orlavo::test
