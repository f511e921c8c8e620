#pragma once
// The data modules the collection screens use (main, Vesk, common), connected
// to a test's database files and set as the shell's globals while alive.
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "support/DbFixture.h"

#include <memory>

namespace orlavo::teste_cobranca {

class ModulosDeDadosTeste {
public:
    ModulosDeDadosTeste(const QString& principal, const QString& vesk)
    {
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = test::EmbeddedParams(principal);
        md_->ZConnection1->Connect();
        vesk_ = std::make_unique<shell::TMD_Vesk>();
        vesk_->FDConnection1->Params() = test::EmbeddedParams(vesk);
        vesk_->FDConnection1->Connect();
        comum_ = std::make_unique<shell::TMD_Comum>();
        shell::MD = md_.get();
        shell::MD_Vesk = vesk_.get();
        shell::MD_Comum = comum_.get();
    }
    ~ModulosDeDadosTeste()
    {
        shell::MD = nullptr;
        shell::MD_Vesk = nullptr;
        shell::MD_Comum = nullptr;
    }

private:
    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_Vesk> vesk_;
    std::unique_ptr<shell::TMD_Comum> comum_;
};

} // namespace orlavo::teste_cobranca
