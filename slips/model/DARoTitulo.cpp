#include "slips/model/DARoTitulo.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoBoletoFC.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoPixBRCode.h"
#include "slips/model/DARoReservaBlocos.h"
#include "slips/model/DARoReservaTextos.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace orlavo {

namespace {

bool DiaUtil(DateDays d)
{
    const int dia = d.toDate().dayOfWeek();
    return dia >= 1 && dia <= 5;
}

DateDays ProximoDiaUtil(DateDays d)
{
    while (!DiaUtil(d))
        d = d.addDays(1);
    return d;
}

} // namespace

// ---- TDARoOcorrencia ------------------------------------------------------

QString TDARoOcorrencia::CodigoBanco() const
{
    return fTitulo.DARoBoleto().Banco().TipoOcorrenciaToCod(Tipo());
}

QString TDARoOcorrencia::Descricao() const
{
    return fTitulo.DARoBoleto().Banco().TipoOcorrenciaToDescricao(Tipo());
}

// ---- TDARoBoletoPIXQRCode -------------------------------------------------

void TDARoBoletoPIXQRCode::PIXQRCodeDinamico(const QString& AURL, const QString& ATXID, TDARoTitulo& ATitulo)
{
    if (AURL.isEmpty() || ATXID.isEmpty())
        throw EDARoBoleto(QStringLiteral("URL e TXID é obrigatório!"));
    const TDARoCedente& cedente = ATitulo.DARoBoleto().Cedente();
    DARoPixDinamico pix;
    pix.NomeRecebedor = cedente.Nome();
    pix.CidadeRecebedor = cedente.Cidade();
    // Digits only before padding, so a postal code written "01310-100" keeps
    // all eight digits; without a postal code the field is left out.
    const QString cep = OnlyNumber(cedente.CEP());
    pix.CEPRecebedor = cep.isEmpty() ? QString() : PadLeft(cep, 8, u'0');
    pix.URL = AURL;
    Seturl(AURL);
    SettxId(ATXID);
    Setemv(pix.Gerar());
}

// ---- TDARoTitulo ----------------------------------------------------------

TDARoTitulo::TDARoTitulo(TDARoBoleto& AOwner)
    : fDARoBoleto(AOwner)
{
    SetCarteiraEnvio(AOwner.Cedente().ResponEmissao() == tbCliEmite ? tceCedente : tceBanco);
    SetCaracTitulo(AOwner.Cedente().CaracTitulo());
    // Titles are made by the hundred thousand: those of a return take the
    // moment of its reading, the clock read once for the file; the others
    // the coarse clock.
    const DateDays leitura = AOwner.MomentoLeitura();
    SetDataProcessamento(leitura.isNull() ? DateDays::nowCoarse() : leitura);
}

TDARoTitulo::~TDARoTitulo() = default;

const QString& TDARoTitulo::LocalPagamento() const
{
    if (const GrupoRemessa* g = fRemessa.existente(); g && !g->LocalPagamento.isNull())
        return g->LocalPagamento;
    return fDARoBoleto.Banco().LocalPagamentoDosTitulos();
}

void TDARoTitulo::SetLocalPagamento(const QString& valor)
{
    // An empty place set is kept apart from the null that reads the bank's.
    static const QChar vazio;
    fRemessa.gravar().LocalPagamento = valor.isNull() ? QString(&vazio, 0) : valor;
}

void TDARoTitulo::FixarLocalPagamento(const QString& doBanco)
{
    const GrupoRemessa* g = fRemessa.existente();
    if (!g || g->LocalPagamento.isNull())
        SetLocalPagamento(doBanco);
}

namespace {

// Under the address sanitizer titles come from the general heap, so a title
// used after it is freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReservaTitulos = false;
#else
constexpr bool kReservaTitulos = true;
#endif

// Never destroyed: titles freed while the program ends still give their
// blocks back to it.
TDARoReservaBlocos& ReservaTitulos()
{
    static auto* reserva = new TDARoReservaBlocos(sizeof(TDARoTitulo));
    return *reserva;
}

} // namespace

void* TDARoTitulo::operator new(std::size_t n)
{
    if (kReservaTitulos && n == ReservaTitulos().Tamanho())
        return ReservaTitulos().Obter();
    return ::operator new(n);
}

void TDARoTitulo::operator delete(void* p, std::size_t n) noexcept
{
    if (kReservaTitulos && n == ReservaTitulos().Tamanho())
        ReservaTitulos().Devolver(p);
    else
        ::operator delete(p);
}

std::unique_ptr<TDARoTitulo> TDARoTitulo::Reaproveitar(std::unique_ptr<TDARoTitulo> antigo)
{
    TDARoBoleto& dono = antigo->fDARoBoleto;
    TDARoTitulo* p = antigo.release();
    std::destroy_at(p);
    try {
        std::construct_at(p, dono);
    } catch (...) {
        operator delete(p, sizeof(TDARoTitulo));
        throw;
    }
    return std::unique_ptr<TDARoTitulo>(p);
}

namespace {

// Asks the processor for every cache line of an object.
void AnteciparBytes(const void* objeto, std::size_t tamanho)
{
    const auto* p = static_cast<const char*>(objeto);
    for (std::size_t i = 0; i < tamanho; i += 64)
        __builtin_prefetch(p + i);
}

} // namespace

void TDARoTitulo::Antecipar() const { AnteciparBytes(this, sizeof(TDARoTitulo)); }

void TDARoTitulo::AnteciparTextos() const
{
    for (const QString* t : std::initializer_list<const QString*>{&fSeuNumero, &fNossoNumero, &fNumeroDocumento, &fSacado.fNomeSacado})
        __builtin_prefetch(t->constData());
}

void TDARoTitulo::AnteciparGrupos() const
{
    if (const GrupoRemessa* g = fRemessa.existente())
        AnteciparBytes(g, sizeof(*g));
    if (const auto* e = fSacado.fEndereco.existente())
        AnteciparBytes(e, sizeof(*e));
}

void TDARoTitulo::AnteciparTextosDoPagador() const
{
    __builtin_prefetch(fCarteira.constData());
    __builtin_prefetch(fSacado.fCNPJCPF.constData());
    if (const auto* e = fSacado.fEndereco.existente())
        for (const QString* t : {&e->Logradouro, &e->Numero, &e->Bairro, &e->Cidade, &e->CEP})
            __builtin_prefetch(t->constData());
}

void TDARoTitulo::SetVencimento(DateDays valor)
{
    if (valor == fVencimento)
        return;
    fVencimento = valor;
    // Without the group protest and negativation are empty and nothing
    // follows from them.
    if (fRemessa.existe()) {
        Recalcular(fRemessa.gravar().protesto);
        Recalcular(fRemessa.gravar().negativacao);
    }
}

QString TDARoTitulo::NossoNumero() const
{
    if (fNossoNumero.isEmpty())
        return fNossoNumero;
    const int n = fDARoBoleto.Banco().CalcularTamMaximoNossoNumero(fCarteira, fNossoNumero,
                                                                   fDARoBoleto.Cedente().Convenio());
    // "0", or as many zeros as the bank's width (compared without building them).
    const bool zeros = n > 0 && fNossoNumero.size() == n &&
                       std::all_of(fNossoNumero.cbegin(), fNossoNumero.cend(), [](QChar c) { return c == u'0'; });
    const bool semNumero = fNossoNumero == u"0" || zeros;
    const QString& web = std::as_const(*this).RetornoWeb().DadosRet().TituloRet().NossoNumero();
    if (semNumero && !web.isEmpty())
        fNossoNumero = web;
    return fNossoNumero;
}

void TDARoTitulo::SetNossoNumero(const QString& valor)
{
    TDARoConferenciaRetorno* const conferencia = TDARoConferenciaRetorno::Atual();
    if (conferencia)
        conferencia->NossoNumeroLido(*this, valor);
    QString digitos = OnlyNumber(valor);
    const int n = fDARoBoleto.Banco().CalcularTamMaximoNossoNumero(fCarteira, digitos,
                                                                   fDARoBoleto.Cedente().Convenio());
    if (digitos.size() > n && conferencia) {
        // A return file may zero-pad the number to its field's width: the
        // zeros on the left are not counted.
        qsizetype zeros = 0;
        while (zeros < digitos.size() - n && digitos.at(zeros) == u'0')
            ++zeros;
        digitos.remove(0, zeros);
    }
    if (digitos.size() > n)
        throw EDARoBoleto(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(n));
    fNossoNumero = PadLeft(digitos, n, u'0');
}

void TDARoTitulo::SetCarteira(const QString& valor)
{
    if (valor == fCarteira)
        return;
    fCarteira = valor;
    const std::optional<int> n = TryStrToInt(valor.trimmed());
    if (n && *n > 0) {
        // Without a carteira width the number is kept unpadded. Digits
        // already as wide as the carteira are kept as they are (the common
        // case of a return file).
        const int largura = fDARoBoleto.Banco().TamanhoCarteira();
        if (largura > 0 && valor.size() == largura && valor.front() >= u'0' && valor.front() <= u'9' &&
            valor.back() >= u'0' && valor.back() <= u'9')
            return;
        const QString texto = QString::number(*n);
        fCarteira = largura > 0 ? PadLeft(texto, largura, u'0') : texto;
    }
}

void TDARoTitulo::SetValorDocumento(Currency valor) { fValorDocumento = valor.roundAbnt(2); }

void TDARoTitulo::SetCodigoMora(const QString& valor)
{
    if (valor == CodigoMora())
        return;
    if (valor.isEmpty() || !fDARoBoleto.Banco().CodigosMoraAceitos().contains(valor))
        throw EDARoBoleto(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    fRemessa.gravar().CodigoMora = valor;
}

void TDARoTitulo::SetCodigoGeracao(const QString& valor)
{
    if (valor == CodigoGeracao())
        return;
    const bool bancoEmite = valor.size() == 3 && fDARoBoleto.Cedente().ResponEmissao() == tbBancoEmite;
    if (!bancoEmite && (valor.isEmpty() || !fDARoBoleto.Banco().CodigosGeracaoAceitos().contains(valor)))
        throw EDARoBoleto(QStringLiteral("Código de Geração Inválido!"));
    fRemessa.gravar().CodigoGeracao = valor;
}

bool TDARoTitulo::EhCarne() const
{
    const TDARoBoletoFCClass* fc = fDARoBoleto.DARoBoletoFC();
    return fc && fc->LayOut() == lCarne;
}

void TDARoTitulo::SetParcela(int valor)
{
    if (EhCarne() && valor > TotalParcelas())
        throw EDARoBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    fRemessa.gravar(&GrupoRemessa::Parcela, valor);
}

void TDARoTitulo::SetTotalParcelas(int valor)
{
    if (EhCarne() && valor < Parcela())
        throw EDARoBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    fRemessa.gravar(&GrupoRemessa::TotalParcelas, valor);
}

// With a due date, the days follow from a set date, else the date from set
// days; business days are Monday to Friday (no holiday calendar).
void TDARoTitulo::Recalcular(ParInstrucao& par) const
{
    if (!(fVencimento > DateDays()))
        return;
    if (par.data > DateDays()) {
        if (par.tipo == diUteis) {
            int dias = 0;
            for (DateDays d = fVencimento.dateOnly().addDays(1); d.wholeDays() <= par.data.wholeDays();
                 d = d.addDays(1))
                if (DiaUtil(d))
                    ++dias;
            par.dias = dias;
        } else {
            par.dias = std::abs(DaysBetween(fVencimento, par.data));
        }
    } else if (par.dias > 0) {
        if (par.tipo == diUteis) {
            DateDays d = fVencimento;
            for (int i = 0; i < par.dias; ++i)
                d = ProximoDiaUtil(d.addDays(1));
            par.data = d;
        } else {
            par.data = fVencimento.addDays(par.dias);
        }
    }
}

void TDARoTitulo::GravarData(ParInstrucao& par, DateDays valor)
{
    if (valor == par.data)
        return;
    par.data = (par.tipo == diUteis && !valor.isNull()) ? ProximoDiaUtil(valor) : valor;
    par.dias = 0;
    Recalcular(par);
}

void TDARoTitulo::GravarDias(ParInstrucao& par, int valor)
{
    if (valor == par.dias)
        return;
    par.dias = valor;
    par.data = DateDays();
    Recalcular(par);
}

void TDARoTitulo::GravarTipo(ParInstrucao& par, TDARoTipoDiasIntrucao valor)
{
    if (valor == par.tipo)
        return;
    par.tipo = valor;
    if (par.dias > 0)
        par.data = DateDays();
    Recalcular(par);
}

template <class V>
void TDARoTitulo::GravarPar(ParInstrucao GrupoRemessa::*par, V ParInstrucao::*campo, V valor,
                            void (TDARoTitulo::*gravar)(ParInstrucao&, V))
{
    if (fRemessa.existe() || !(valor == fRemessa.ler().*par.*campo))
        (this->*gravar)(fRemessa.gravar().*par, valor);
}

void TDARoTitulo::SetDataProtesto(DateDays valor)
{
    GravarPar(&GrupoRemessa::protesto, &ParInstrucao::data, valor, &TDARoTitulo::GravarData);
}
void TDARoTitulo::SetDiasDeProtesto(int valor)
{
    GravarPar(&GrupoRemessa::protesto, &ParInstrucao::dias, valor, &TDARoTitulo::GravarDias);
}
void TDARoTitulo::SetTipoDiasProtesto(TDARoTipoDiasIntrucao valor)
{
    GravarPar(&GrupoRemessa::protesto, &ParInstrucao::tipo, valor, &TDARoTitulo::GravarTipo);
}
void TDARoTitulo::SetDataNegativacao(DateDays valor)
{
    GravarPar(&GrupoRemessa::negativacao, &ParInstrucao::data, valor, &TDARoTitulo::GravarData);
}
void TDARoTitulo::SetDiasDeNegativacao(int valor)
{
    GravarPar(&GrupoRemessa::negativacao, &ParInstrucao::dias, valor, &TDARoTitulo::GravarDias);
}
void TDARoTitulo::SetTipoDiasNegativacao(TDARoTipoDiasIntrucao valor)
{
    GravarPar(&GrupoRemessa::negativacao, &ParInstrucao::tipo, valor, &TDARoTitulo::GravarTipo);
}

TDARoDadosNFe& TDARoTitulo::CriarNFeNaLista()
{
    TDARoListadeNFes& lista = ListaDadosNFe();
    return lista.GetObject(lista.Add(std::make_unique<TDARoDadosNFe>()));
}

TDARoBoletoPIXQRCode& TDARoTitulo::QrCode()
{
    const TDARoBoletoTituloRet& ret = std::as_const(*this).RetornoWeb().DadosRet().TituloRet();
    TDARoBoletoPIXQRCode& qr = fExtras.gravar().qrCode.gravar();
    // An empty reply leaves the PIX data as it is: a title read from a return
    // file keeps its URL and transaction id even when no payload could be built.
    if (qr.emv().isEmpty() && !(ret.EMV().isEmpty() && ret.URL().isEmpty() && ret.TxId().isEmpty())) {
        qr.Setemv(ret.EMV());
        qr.Seturl(ret.URL());
        qr.SettxId(ret.TxId());
    }
    return qr;
}

} // namespace orlavo
