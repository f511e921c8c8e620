/*
 * Gives the Sicoob tests a ready collection component by taking the Itaú fixture and then
 * switching its bank and its assignor codes. A test picks the CNAB layout in the constructor, adds
 * titles through titulo(), gives them one of the two payers and then writes or reads files with
 * the functions inherited from the base. Those functions act on the same component that the
 * constructor and titulo() change, so settings must be made before the file is written or read.
 */
#pragma once
// A slip component set up for Sicoob with the firm's assignor, and the
// titles and payers the Sicoob tests share. The bank-neutral helpers (dates,
// amounts, test data, record positions, remittance and return through the
// component) are those of the Itaú tests.
#include "BancoTeste.h"
#include "ItauComum.h"
#include "slips/banks/DARoBancoSicoob.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo::teste_sicoob {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

// The base constructor runs first with the layout, so the values set here replace the Itaú ones,
// and assignor fields not set here keep what the base gave them.
struct BoletoSicoob : teste::BoletoItau {
    explicit BoletoSicoob(TDARoLayoutRemessa layout = c400, TDARoTipoCobranca tipo = cobBancoob)
        : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(tipo);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("3069"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("12345678"));
        c.SetContaDigito(QStringLiteral("9"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
        c.SetModalidade(QStringLiteral("01"));
    }

    // The cast to a reference throws std::bad_cast when the component holds another bank's class,
    // so a wrong tipo stops the test at once.
    TDARoBancoSicoob& sicoob() { return dynamic_cast<TDARoBancoSicoob&>(boleto.Banco().BancoClass()); }

    // Returns a reference to the title created in the component's list, so what a test changes
    // afterwards reaches the remittance. The amount is text with a decimal comma, such as
    // "1234,50".
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor, const QString& carteira = QStringLiteral("1"))
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        // Fixed, and earlier than the March 2025 due dates in the tests, so the records do not
        // change with the day of the run.
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }
};

inline void PagadorJuridico(TDARoSacado& s)
{
    // Kind and document agree here; a test that needs them to disagree changes the kind after this
    // call.
    s.SetPessoa(pJuridica);
    s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
    s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
    s.SetNumero(QStringLiteral("120"));
    s.SetBairro(QStringLiteral("CENTRO"));
    s.SetCidade(QStringLiteral("SAO PAULO"));
    s.SetUF(QStringLiteral("SP"));
    s.SetCEP(QStringLiteral("01001-000"));
}

inline void PagadorFisico(TDARoSacado& s)
{
    s.SetPessoa(pFisica);
    s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
    s.SetNomeSacado(QStringLiteral("JOAO DA SILVA"));
    s.SetLogradouro(QStringLiteral("AV PAULISTA"));
    s.SetNumero(QStringLiteral("1000"));
    s.SetBairro(QStringLiteral("BELA VISTA"));
    s.SetCidade(QStringLiteral("SAO PAULO"));
    s.SetUF(QStringLiteral("SP"));
    s.SetCEP(QStringLiteral("01310-100"));
}

} // namespace orlavo::teste_sicoob
