// Itaú strategy: bank data, nosso número digit, free field, printed fields,
// CNAB 400 remittance (records 0, 1, 2, 3, 5, 61, 62) and CNAB 240 detail
// segments (P, Q, R), and the return readers.
//
// The collection screens store CNAB 400 remittances of this layout and merge
// them later: every line beginning with "1" is a title, its command code is at
// 109-110 and its document number at 111-120. Those positions are contracts.
#include "slips/banks/DARoBancoItau.h"

#include "platform/CalcDigito.h"
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoSaidaRemessa.h"
#include "slips/model/DARoTitulo.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace orlavo {

namespace {

using namespace std::string_view_literals;

// For these carteiras the our-number digit is computed without agency and account;
// MontarCarteiraNossoNumero looks them up. Moving a carteira in or out changes the digit on the
// slip, in the barcode and in the CNAB 240 file alike.
constexpr std::array kCarteirasSemAgenciaConta = {
    u"104"sv, u"105"sv, u"112"sv, u"113"sv, u"116"sv, u"117"sv, u"119"sv, u"126"sv, u"131"sv,
    u"134"sv, u"135"sv, u"136"sv, u"145"sv, u"147"sv, u"150"sv, u"166"sv, u"168"sv, u"212"sv,
};

// Direct-collection carteiras: written as records 61 and 62.
constexpr std::array kCarteirasDiretas = {u"102"sv, u"103"sv, u"107"sv, u"172"sv, u"173"sv, u"196"sv};

// The carteiras of the lists are three characters long: each one is kept
// as a number made of its characters, and a carteira is looked up by one
// comparison per entry.
constexpr uint64_t Chave(std::u16string_view c)
{
    // Puts each 16-bit character in its own slot, the first one lowest: "104" (0x31, 0x30, 0x34)
    // becomes 0x003400300031. Nothing overlaps, so two different carteiras cannot share a key. The
    // argument must have at least three characters.
    return uint64_t(c[0]) | uint64_t(c[1]) << 16 | uint64_t(c[2]) << 32;
}

template <std::size_t N> constexpr std::array<uint64_t, N> Chaves(const std::array<std::u16string_view, N>& lista)
{
    std::array<uint64_t, N> chaves{};
    for (std::size_t i = 0; i < N; ++i) {
        // The tables below are constexpr, so reaching this throw stops the build instead of
        // raising an exception at run time. It also protects Chave, which reads three characters
        // without checking.
        if (lista[i].size() != 3)
            throw "every carteira of the list has three characters";
        chaves[i] = Chave(lista[i]);
    }
    return chaves;
}

constexpr auto kChavesSemAgenciaConta = Chaves(kCarteirasSemAgenciaConta);
constexpr auto kChavesDiretas = Chaves(kCarteirasDiretas);

template <std::size_t N> bool Contem(const std::array<uint64_t, N>& chaves, QStringView valor)
{
    // Has to come before the characters are read: a shorter text would be read past its end, and a
    // longer one such as "1040" would match by its first three characters.
    if (valor.size() != 3)
        return false;
    const char16_t* const u = valor.utf16();
    // Must pack in the same order as Chave, or no carteira would be found.
    const uint64_t chave = uint64_t(u[0]) | uint64_t(u[1]) << 16 | uint64_t(u[2]) << 32;
    return std::find(chaves.begin(), chaves.end(), chave) != chaves.end();
}

// Texts of a field built without an allocation: documents, digits, an address.
using TextoCurto = QVarLengthArray<char16_t, 32>;
using TextoLongo = QVarLengthArray<char16_t, 128>;

// The text without the blanks around it, as QStringView::trimmed gives it;
// a code that starts and ends with a printable character is kept inline.
QStringView Aparado(QStringView texto)
{
    // Accepts codes 33 to 126 as visible. Any other character at either end, such as a
    // non-breaking space or an accented letter, goes to trimmed(), which knows the Unicode blanks;
    // the shortcut changes the speed and not the result.
    const auto visivel = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 127; };
    if (texto.isEmpty() || (visivel(texto.front()) && visivel(texto.back())))
        return texto;
    return texto.trimmed();
}

QStringView Vista(const TextoCurto& texto) { return QStringView(texto.data(), texto.size()); }

// A document number (CNPJ/CPF): letters and digits, as OnlyAlphaNum keeps them.
QString Documento(const QString& cnpjCpf) { return OnlyAlphaNum(cnpjCpf); }

// Writes the kept characters, letters in upper case, into the caller's buffer: "12.abc/3-4" gives
// "12ABC34". The view returned points into that buffer, so it is valid until the buffer is changed
// or goes out of scope.
QStringView Documento(const QString& cnpjCpf, TextoCurto& texto)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(cnpjCpf.constData());
    const qsizetype n = cnpjCpf.size();
    // The result cannot be longer than the input, so sizing the buffer to the input first lets the
    // loop store without a bounds check. The second resize cuts it to what was kept.
    texto.resize(n);
    char16_t* o = texto.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c >= u'a' && c <= u'z')
            o[k++] = char16_t(c - u'a' + u'A');
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            o[k++] = c;
    }
    texto.resize(k);
    return Vista(texto);
}

// The digits of a text, as OnlyNumber keeps them.
QStringView Digitos(const QString& valor, TextoCurto& texto)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(valor.constData());
    const qsizetype n = valor.size();
    bool soDigitos = true;
    for (qsizetype i = 0; i < n; ++i)
        soDigitos &= u[i] >= u'0' && u[i] <= u'9';
    // A text made of digits alone is returned as a view of itself and the buffer stays unused. The
    // result may therefore depend on either argument, and both must outlive it. An empty text also
    // leaves here.
    if (soDigitos)
        return valor;
    texto.resize(n);
    char16_t* o = texto.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (u[i] >= u'0' && u[i] <= u'9')
            o[k++] = u[i];
    texto.resize(k);
    return Vista(texto);
}

// Street, number and complement, separated by one blank.
QStringView Endereco(const QString& logradouro, const QString& numero, const QString& complemento, TextoLongo& texto)
{
    // The exact final length, with 2 for the two blanks; the copies below rely on it and check
    // nothing. The blanks are written even around empty parts: "Rua A", "10" and no complement
    // give "Rua A 10 " with a blank at the end.
    texto.resize(logradouro.size() + numero.size() + complemento.size() + 2);
    char16_t* o = texto.data();
    const auto anexar = [&](const QString& parte) {
        std::copy_n(reinterpret_cast<const char16_t*>(parte.constData()), parte.size(), o);
        o += parte.size();
    };
    anexar(logradouro);
    *o++ = u' ';
    anexar(numero);
    *o++ = u' ';
    anexar(complemento);
    return QStringView(texto.data(), texto.size());
}

// Every message line trimmed and followed by one blank, the whole trimmed.
QString TextoMensagem(const QStringList& mensagem)
{
    // An empty line in the middle still adds its blank, so "a", "" and "b" give two blanks between
    // the letters.
    QString texto;
    for (const QString& linha : mensagem)
        texto += linha.trimmed() + u' ';
    return texto.trimmed();
}

const QString kCRLF = QStringLiteral("\r\n");

// The mora and discount dates by the base's rule: the date when there is
// interest or a discount and the date is set, else zeros.
template <class R> void DataMora(R& r, int de, int ate, const TDARoTitulo& t, bool anoQuatroDigitos)
{
    // Both conditions matter: a date without interest, or interest without a date, gives zeros in
    // the field. The caller picks the width with the year flag: six positions at 386-391 in CNAB
    // 400, eight at 119-126 in CNAB 240.
    if (t.ValorMoraJuros() > Currency() && !t.DataMoraJuros().isNull())
        r.dataRegistro(de, ate, t.DataMoraJuros(), anoQuatroDigitos, QStringLiteral("Data de mora"));
    else
        r.zeros(de, ate);
}

template <class R> void DataDesconto(R& r, int de, int ate, const TDARoTitulo& t, bool anoQuatroDigitos)
{
    if (t.ValorDesconto() > Currency() && !t.DataDesconto().isNull())
        r.dataRegistro(de, ate, t.DataDesconto(), anoQuatroDigitos, QStringLiteral("Data do desconto"));
    else
        r.zeros(de, ate);
}

} // namespace

// Holds the assignor's fields for the remittance being written and lets them
// go when it ends, however it ends.
class TDARoBancoItau::GuardaCedente {
public:
    // Cleans the assignor's document, agency and account once for the whole remittance, so the
    // title records can reuse them. The assignor must not change while the guard lives, or the
    // records would go on showing the old values.
    explicit GuardaCedente(TDARoBancoItau& banco) : banco_(banco)
    {
        const TDARoCedente& ced = banco.Cedente();
        TextoCurto documento, agencia, conta;
        // toString makes owned copies, needed because the views may point into the local buffers
        // that end with this constructor. The last field, inicio240, starts empty and is filled
        // just by the CNAB 240 remittance.
        banco.fCedenteRemessa.emplace(CedenteRemessa{Documento(ced.CNPJCPF(), documento).toString(),
                                                     Digitos(ced.Agencia(), agencia).toString(),
                                                     Digitos(ced.Conta(), conta).toString(), QString()});
    }
    // After the reset a record written on its own reads the assignor afresh instead of using
    // values of an earlier remittance.
    ~GuardaCedente() { banco_.fCedenteRemessa.reset(); }
    // A copy would drop the cached fields when it ends, while the remittance is still being
    // written.
    GuardaCedente(const GuardaCedente&) = delete;
    GuardaCedente& operator=(const GuardaCedente&) = delete;

private:
    TDARoBancoItau& banco_;
};

// Every title of the list in order, each brought toward the cache a few
// titles ahead: its object, then its groups, then its texts.
template <class Acao> void TDARoBancoItau::PercorrerTitulos(Acao&& acao)
{
    const TListadeBoletos& titulos = DARoBoleto().ListadeBoletos();
    // The count is taken once, so the action must not add or remove titles.
    const int n = titulos.Count();
    for (int i = 0; i < n; ++i) {
        // The three stages are spread over three passes. At i = 0 title 3 gets its object, title 2
        // its groups and title 1 its texts; when the loop reaches title 3 it has been through all
        // of them. The bounds keep the last titles from looking past the end of the list.
        if (i + 3 < n)
            titulos[i + 3].Antecipar();
        if (i + 2 < n)
            titulos[i + 2].AnteciparGrupos();
        if (i + 1 < n) {
            titulos[i + 1].AnteciparTextos();
            titulos[i + 1].AnteciparTextosDoPagador();
        }
        acao(titulos[i]);
    }
}

TDARoBancoItau::TDARoBancoItau(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 7;
    fpNome = QStringLiteral("BANCO ITAU SA");
    fpNumero = 341;
    // Not a constant: DefineNossoNumeroRetorno may set it to 9 while a return is read, and the
    // guard in the two readers puts it back. The padding of the printed our-number and of the
    // digit text follows it.
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 3;
    fpTamanhoNumeroDocumento = 10;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 30;
    fpDensidadeGravacao = QStringLiteral("0");
    fpModuloMultiplicadorInicial = 1;
    fpModuloMultiplicadorFinal = 2;
    fpModuloMultiplicadorAtual = 2;
    fpCodigosMoraAceitos = QStringLiteral("123590919305");
    // The lot counter numbers the CNAB 240 segments and is raised before each one is written, so
    // starting at 0 gives the first segment number 1.
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = Currency();
}

// Asked of the slip component at each call and not stored, so the code tables and return positions
// follow a change of layout at once.
TDARoLayoutRemessa TDARoBancoItau::Layout() const { return DARoBoleto().LayoutRemessa(); }

// ---- Slip fields ----

QString TDARoBancoItau::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo)
{
    // The form that returns a string; the work is done by the form that fills a buffer, so both
    // give the same text.
    QString texto;
    MontarCarteiraNossoNumero(ATitulo, texto);
    return texto;
}

// Builds the text the check digit is computed over. With agency 1234, account 56789 and number
// 123, carteira 109 gives 12345678910900000123, while carteira 112, which is in the list, gives
// 11200000123.
void TDARoBancoItau::MontarCarteiraNossoNumero(TDARoTitulo& ATitulo, QString& texto)
{
    // The nosso número zero-padded (or cut) to its width, as PadLeft gives
    // it, and the whole text built in the buffer `texto` already has.
    const QString numero = ATitulo.NossoNumero();
    // A negative width is treated as 0, so neither the cut nor the number of zeros can go
    // negative.
    const qsizetype largura = std::max(fpTamanhoMaximoNossoNum, 0);
    const qsizetype zeros = std::max<qsizetype>(largura - numero.size(), 0);
    const QStringView nossoNumero = QStringView(numero).left(largura);
    const bool semAgenciaConta = Contem(kChavesSemAgenciaConta, ATitulo.Carteira());
    // One branch creates an empty QString, so the expression is a temporary in both cases. Binding
    // it to a const reference keeps it alive to the end of the method, past the copies below.
    const QString& agencia = semAgenciaConta ? QString() : Cedente().Agencia();
    const QString& conta = semAgenciaConta ? QString() : Cedente().Conta();
    // The sum must name exactly the parts copied below, because the copies write straight into the
    // buffer without checking its end.
    const qsizetype n = agencia.size() + conta.size() + ATitulo.Carteira().size() + zeros + nossoNumero.size();
    texto.resize(n);
    char16_t* o = reinterpret_cast<char16_t*>(texto.data());
    const auto anexar = [&](QStringView parte) { o = std::copy_n(parte.utf16(), parte.size(), o); };
    anexar(agencia);
    anexar(conta);
    anexar(ATitulo.Carteira());
    o = std::fill_n(o, zeros, u'0');
    anexar(nossoNumero);
    // A side effect the callers depend on: the digit calculation that follows uses the formula
    // left here.
    Modulo().FormulaDigito = frModulo10;
}

QString TDARoBancoItau::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // With an agency of 4, an account of 5 and a one-character digit this adds up to 3 + 8 + 1 +
    // 10 + 3 = 25, the length of the free field in the barcode. OnlyNumber drops separators typed
    // in the agency or account, which would shift what follows.
    return ATitulo.Carteira() + PadLeft(ATitulo.NossoNumero(), 8, u'0') + CalcularDigitoVerificador(ATitulo) +
           OnlyNumber(ced.Agencia() + ced.Conta() + ced.ContaDigito()) + QStringLiteral("000");
}

QString TDARoBancoItau::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    QString texto = ATitulo.Carteira() + PadLeft(ATitulo.NossoNumero(), fpTamanhoMaximoNossoNum, u'0');
    // The positions assume a carteira of 3 and a number of 8, and the second one already counts
    // the slash: "10900000123" becomes "109/00000123", then "109/00000123-", and the digit goes
    // last. Swapping the two inserts would misplace the hyphen.
    texto.insert(3, u'/');
    texto.insert(12, u'-');
    return texto + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoItau::MontarCampoCodigoCedente(TDARoTitulo&)
{
    // The printed form, such as 1234/56789-0 for digit 0; the parts appear as configured, with no
    // padding.
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'/' + ced.Conta() + u'-' + ced.ContaDigito();
}

// ---- Field codes ----

QString TDARoBancoItau::DefineEspecieDoc(TDARoTitulo& ATitulo)
{
    return ItauTabelas::EspecieDocToCod(ATitulo.EspecieDoc(), Layout());
}

QString TDARoBancoItau::DefineTipoSacado(TDARoTitulo& ATitulo)
{
    switch (ATitulo.Sacado().Pessoa()) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    default: return QStringLiteral("9");
    }
}

QString TDARoBancoItau::DefineTipoInscricaoRemessa(TDARoTitulo& ATitulo)
{
    TextoCurto texto;
    // std::as_const selects the const accessors, as a lookup that has no need to modify the title.
    const QStringView avalista = Documento(std::as_const(ATitulo).Sacado().SacadoAvalista().CNPJCPF(), texto);
    // In CNAB 240, or without a guarantor's document, the code describes the assignor.
    if (Layout() == c240 || avalista.isEmpty()) {
        switch (Cedente().TipoInscricao()) {
        case pFisica: return QStringLiteral("1");
        case pJuridica: return QStringLiteral("2");
        default: return QStringLiteral("9");
        }
    }
    // Codes 3 and 4 mean more than a type: RegistroTipo1 writes the guarantor's document at 4-17
    // when it sees them. A document of another length gives 9, and the assignor's document is
    // written.
    if (avalista.size() == 11)
        return QStringLiteral("3");
    if (avalista.size() == 14)
        return QStringLiteral("4");
    return QStringLiteral("9");
}

// Derives the instruction from the dates and stores it in the title when Instrucao1 is blank, "0"
// or "00", which the padding makes equal. A due date on the 10th with a protest date on the 15th
// gives 81 for calendar days and 82 for working days. The code is returned even when the caller's
// own instruction was kept.
QString TDARoBancoItau::DefineInstrucoesRemessa(TDARoTitulo& ATitulo)
{
    QString codigo;
    // Protest comes first: the negativation date is looked at just when there is no protest date
    // after the due date.
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DataProtesto() > ATitulo.Vencimento()) {
        if (ATitulo.TipoDiasProtesto() == diCorridos)
            codigo = QStringLiteral("81");
        else if (ATitulo.TipoDiasProtesto() == diUteis)
            codigo = QStringLiteral("82");
    } else if (!ATitulo.DataNegativacao().isNull() && ATitulo.DataNegativacao() > ATitulo.Vencimento()) {
        codigo = QStringLiteral("66");
    }
    // A first instruction the caller gave is never replaced.
    if (!codigo.isEmpty() && PadLeft(ATitulo.Instrucao1().trimmed(), 2, u'0') == u"00")
        ATitulo.SetInstrucao1(codigo);
    return codigo;
}

// Leaves a date and a number of days in two members, which DiasProtestoNegativacao reads later. It
// must run for each title before its records are written; otherwise the previous title's values
// would go into the file.
void TDARoBancoItau::DefineDataProtestoNegativacao(TDARoTitulo& ATitulo)
{
    const QString codigo = DefineCodigoNegativacao(ATitulo);
    if (Igual(codigo, u"7")) {
        fDataProtestoNegativacao = ATitulo.DataNegativacao();
        fDiasProtestoNegativacao = ATitulo.DiasDeNegativacao();
    } else if (Igual(codigo, u"0") && !ATitulo.DataLimitePagto().isNull()) {
        fDataProtestoNegativacao = ATitulo.DataLimitePagto();
        // The absolute value keeps the count positive even if the limit is before the due date; in
        // that case DiasProtestoNegativacao still writes "00", because it also compares the dates.
        fDiasProtestoNegativacao = std::abs(DaysBetween(ATitulo.Vencimento(), ATitulo.DataLimitePagto()));
    } else if (Igual(codigo, u"3") || Igual(codigo, u"8")) {
        // A null date makes DiasProtestoNegativacao give "00", so for these two codes no term is
        // written even if the title has a protest date.
        fDataProtestoNegativacao = DateDays();
        fDiasProtestoNegativacao = 0;
    } else {
        // Also reached by code 0 when the title has no payment limit.
        fDataProtestoNegativacao = ATitulo.DataProtesto();
        fDiasProtestoNegativacao = ATitulo.DiasDeProtesto();
    }
}

QString TDARoBancoItau::DiasProtestoNegativacao(TDARoTitulo& ATitulo) const
{
    // The days count just when the date falls after the due date: 5 days give "05", and a missing,
    // equal or earlier date gives "00".
    if (!fDataProtestoNegativacao.isNull() && fDataProtestoNegativacao > ATitulo.Vencimento())
        return PadLeft(QString::number(fDiasProtestoNegativacao), 2, u'0');
    return QStringLiteral("00");
}

// The field is left blank at the width asked for; a negative width gives an empty text.
QString TDARoBancoItau::DefineConvenio(int ATam) { return QString(std::max(ATam, 0), u' '); }
QString TDARoBancoItau::DefineDigitoAgencia() { return QStringLiteral(" "); }
QString TDARoBancoItau::DefineDigitoConta() { return QStringLiteral(" "); }
// The digit of agency and account together is the account's own digit, with "0" when none is
// configured.
QString TDARoBancoItau::DefineDigitoAgenciaConta() { return PadLeft(Cedente().ContaDigito(), 1, u'0'); }

QString TDARoBancoItau::DefineComplementoHeader240()
{
    // Adds up to 54 + 3 + 12 = 69 positions; a change in one part has to be balanced in another to
    // keep the header's length.
    return QString(54, u' ') + QStringLiteral("000") + QString(12, u' ');
}

// The agency digit is not required, and a list query without a situation is
// accepted.
void TDARoBancoItau::EhObrigatorioAgenciaDV() {}
void TDARoBancoItau::NaoPermiteFiltroWSNenhum() {}

// ---- Code tables ----

QString TDARoBancoItau::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return ItauTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, Layout());
}

TDARoTipoOcorrencia TDARoBancoItau::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return ItauTabelas::CodOcorrenciaToTipo(CodOcorrencia, Layout());
}

QString TDARoBancoItau::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return ItauTabelas::TipoOcorrenciaToCod(TipoOcorrencia, Layout());
}

QString TDARoBancoItau::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    // Unlike the occurrence tables, the reasons are looked up without the layout, so both return
    // formats share them.
    return ItauTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoItau::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return ItauTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TDARoBancoItau::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    return ItauTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, Layout());
}

// ---- CNAB 400 remittance ----

void TDARoBancoItau::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    // The list form and the complete remittance go through the same Header400, so they write the
    // same record. Here no assignor fields are held beforehand.
    TDARoSaidaRemessa saida(ARemessa);
    Header400(saida);
}

void TDARoBancoItau::GerarRemessa400(int, TDARoSaidaRemessa& saida)
{
    // Lives until the trailer is written, and its destructor also runs if a title throws, so a
    // failed remittance leaves no held fields behind.
    const GuardaCedente cedente(*this);
    Header400(saida);
    PercorrerTitulos([&](TDARoTitulo& titulo) { Transacao400(titulo, saida); });
    Trailler400(saida);
}

void TDARoBancoItau::Header400(TDARoSaidaRemessa& saida)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // The header is the first line of the file, so its sequence is a literal; the titles then
    // number themselves from the count of lines already in the output.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 30, OnlyNumber(ced.Agencia()))
        .campo(31, 32, QStringLiteral("00"))
        .codigo(33, 37, ced.Conta())
        .codigo(38, 38, ced.ContaDigito())
        .brancos(39, 46)
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, fpNome)
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    saida.Anexar(r, true);
}

void TDARoBancoItau::RegistroTipo1(TDARoTitulo& ATitulo, int sequencia, TDARoSaidaRemessa& saida)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    // Settled before the record is written because it also decides whose document goes at 4-17.
    const QString inscricao = DefineTipoInscricaoRemessa(ATitulo);
    const bool documentoAvalista = Igual(inscricao, u"3") || Igual(inscricao, u"4");
    TextoCurto documento, agencia, conta, documentoSacado, cep;
    TextoLongo endereco;
    // Null when a single title is written outside GerarRemessa400. Each field that uses it must
    // therefore have a second source, the cleaning of the assignor's own text.
    const CedenteRemessa* const fixos = fCedenteRemessa ? &*fCedenteRemessa : nullptr;
    // The caller may have placed the instruction in either slot, so both are searched. Instrucao1
    // may also have been filled by DefineInstrucoesRemessa just before.
    const auto instrucao = [&](std::u16string_view codigo) {
        return Igual(ATitulo.Instrucao1(), codigo) || Igual(ATitulo.Instrucao2(), codigo);
    };

    saida.Escrever(400, true, [&](auto& r) {
        // The held document serves just when the assignor is the one identified; with inscription
        // 3 or 4 the guarantor's is cleaned here for this title. The views point into the buffers
        // declared above, one buffer per field, so that no field overwrites the text of another.
        r.campo(1, 1, QStringLiteral("1"))
            .codigo(2, 3, inscricao)
            .codigo(4, 17, documentoAvalista || !fixos ? Documento(documentoAvalista ? aval.CNPJCPF() : ced.CNPJCPF(), documento)
                                                       : QStringView(fixos->documento))
            .codigo(18, 21, fixos ? QStringView(fixos->agencia) : Digitos(ced.Agencia(), agencia))
            .campo(22, 23, QStringLiteral("00"))
            .codigo(24, 28, fixos ? QStringView(fixos->conta) : Digitos(ced.Conta(), conta))
            .alfa(29, 29, ced.ContaDigito())
            .brancos(30, 33)
            .zeros(34, 37)
            .alfa(38, 62, ATitulo.SeuNumero())
            .codigo(63, 70, ATitulo.NossoNumero())
            .zeros(71, 83)
            .alfaEsq(84, 86, ATitulo.Carteira())
            .brancos(87, 107)
            .campo(108, 108, QStringLiteral("I"))
            .codigo(109, 110, TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo()))
            .alfa(111, 120, ATitulo.NumeroDocumento())
            .dataRegistro(121, 126, ATitulo.Vencimento(), false, QStringLiteral("Vencimento"))
            .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
            .num(140, 142, fpNumero)
            .zeros(143, 147)
            .codigo(148, 149, DefineEspecieDoc(ATitulo))
            .alfa(150, 150, DefineAceite(ATitulo))
            .dataRegistro(151, 156, ATitulo.DataDocumento(), false, QStringLiteral("Data do documento"))
            .codigo(157, 158, Aparado(ATitulo.Instrucao1()))
            .codigo(159, 160, Aparado(ATitulo.Instrucao2()))
            .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
        DataDesconto(r, 174, 179, ATitulo, false);
        // Tested apart from the date: a discount without a date still has its amount written,
        // beside a zeroed date.
        if (ATitulo.ValorDesconto() > Currency())
            r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
        else
            r.zeros(180, 192);
        r.valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
            .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
            .codigo(219, 220, DefineTipoSacado(ATitulo))
            .codigo(221, 234, Documento(sac.CNPJCPF(), documentoSacado))
            .alfa(235, 264, sac.NomeSacado())
            .brancos(265, 274)
            .alfa(275, 314, Endereco(sac.Logradouro(), sac.Numero(), sac.Complemento(), endereco))
            .alfa(315, 326, sac.Bairro())
            .codigo(327, 334, Digitos(sac.CEP(), cep))
            .alfa(335, 349, sac.Cidade())
            .alfa(350, 351, sac.UF());

        // Guarantor or message field (352-391): 30 characters of the message
        // (instruction 94, the rest blank) or of the message or guarantor's name
        // followed by 4 blanks and the mora date.
        if (instrucao(u"94")) {
            r.alfa(352, 381, Cp1252FieldText(TextoMensagem(ATitulo.Mensagem()))).brancos(382, 391);
        } else {
            // Instruction 94 has already been ruled out, so a title carrying both 93 and 94 takes
            // the form without a mora date.
            if (instrucao(u"93"))
                r.alfa(352, 381, Cp1252FieldText(TextoMensagem(ATitulo.Mensagem())));
            else
                r.alfa(352, 381, aval.NomeAvalista());
            r.brancos(382, 385);
            DataMora(r, 386, 391, ATitulo, false);
        }
        // Reads what DefineDataProtestoNegativacao left for this title, which is why Transacao400
        // calls it before this record.
        r.campo(392, 393, DiasProtestoNegativacao(ATitulo))
            .brancos(394, 394)
            .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    });
}

void TDARoBancoItau::Registro61(TDARoTitulo& ATitulo, int sequencia, TDARoSaidaRemessa& saida)
{
    Registro& r = saida.NovoRegistro(400);
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    // The digit at 26 is taken from the last character of the printed our-number, so the record
    // and the slip cannot disagree.
    const QString nossoNumeroImpresso = MontarCampoNossoNumero(ATitulo);
    TextoLongo endereco;
    // The guarantor's document at 349-363 is filled with zeros on the right, not on the left: 11
    // characters are followed by 4 zeros, and no document gives 15 zeros.
    r.campo(1, 2, QStringLiteral("61"))
        .codigo(3, 6, OnlyNumber(ced.Agencia()))
        .campo(7, 8, QStringLiteral("00"))
        .codigo(9, 13, OnlyNumber(ced.Conta()))
        .alfa(14, 14, ced.ContaDigito())
        .alfaEsq(15, 17, ATitulo.Carteira())
        .codigo(18, 25, ATitulo.NossoNumero())
        .alfa(26, 26, nossoNumeroImpresso.right(1))
        .campo(27, 27, QStringLiteral("0"))
        .alfa(28, 31, QStringLiteral("R$"))
        .valor(32, 44, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .alfa(45, 54, ATitulo.SeuNumero())
        .campo(55, 60, DataRegistro(ATitulo.Vencimento(), false), QStringLiteral("Vencimento"))
        .codigo(61, 62, DefineEspecieDoc(ATitulo))
        .alfa(63, 63, DefineAceite(ATitulo))
        .campo(64, 69, DataRegistro(ATitulo.DataDocumento(), false), QStringLiteral("Data do documento"))
        .codigo(70, 71, DefineTipoSacado(ATitulo))
        .codigo(72, 86, Documento(sac.CNPJCPF()))
        .alfa(87, 116, sac.NomeSacado())
        .brancos(117, 125)
        .alfa(126, 165, Endereco(sac.Logradouro(), sac.Numero(), sac.Complemento(), endereco))
        .alfa(166, 177, sac.Bairro())
        .codigo(178, 185, OnlyNumber(sac.CEP()))
        .alfa(186, 200, sac.Cidade())
        .alfa(201, 202, sac.UF())
        .alfa(203, 232, sac.SacadoAvalista().NomeAvalista())
        .brancos(233, 236)
        .alfa(237, 291, PlainText(ATitulo.LocalPagamento()))
        .brancos(292, 346)
        .campo(347, 348, QStringLiteral("01"))
        .campo(349, 363, PadRight(Documento(sac.SacadoAvalista().CNPJCPF()), 15, u'0'))
        .brancos(364, 394)
        .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
    saida.Anexar(r, true);
}

QString TDARoBancoItau::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    const QStringList& mensagem = ATitulo.Mensagem();
    // An empty result tells Transacao400 to add no record, so no sequence number is used up.
    if (mensagem.isEmpty())
        return {};
    // Missing lines become blanks and lines after the fifth are not written. Each of the five
    // fields is 69 wide, so a message of two lines fills 3-140 and leaves the other three fields
    // blank.
    const auto linha = [&](int i) { return i < mensagem.size() ? mensagem.at(i) : QString(); };
    Registro r(400);
    r.campo(1, 2, QStringLiteral("62"))
        .alfa(3, 71, linha(0))
        .alfa(72, 140, linha(1))
        .alfa(141, 209, linha(2))
        .alfa(210, 278, linha(3))
        .alfa(279, 347, linha(4))
        .brancos(348, 394)
        .num(395, 400, nRegistro + 1, QStringLiteral("Sequência do registro"));
    return r.fecharMaiusculasAZ();
}

void TDARoBancoItau::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    // Writes into the caller's list through the same path as the complete remittance, without the
    // held assignor fields.
    TDARoSaidaRemessa saida(aRemessa);
    Transacao400(ATitulo, saida);
}

void TDARoBancoItau::Transacao400(TDARoTitulo& ATitulo, TDARoSaidaRemessa& saida)
{
    // The instruction may fill Instrucao1 before the records read it.
    DefineInstrucoesRemessa(ATitulo);
    // Prepares the days written at 392-393 and has to be repeated for each title, since the values
    // live in members of the strategy.
    DefineDataProtestoNegativacao(ATitulo);

    // Number of the next record: lines written so far plus one. With just the header written it
    // gives 2. It has to be asked again for each record, as the optional ones move the count.
    const auto proxima = [&] { return int(saida.Quantidade()) + 1; };

    // Trimmed first because the lookup accepts exactly three characters; "102 " would otherwise be
    // written as an ordinary title.
    if (Contem(kChavesDiretas, Aparado(ATitulo.Carteira()))) {
        Registro61(ATitulo, proxima(), saida);
        // Called after record 61 is in the output, so the count passed already includes it.
        const QString mensagens = MontaInstrucoesCNAB400(ATitulo, int(saida.Quantidade()));
        if (!mensagens.isEmpty())
            saida.Anexar(mensagens);
        // A direct-collection title ends here, with none of the records 1, 2, 3 and 5.
        return;
    }

    RegistroTipo1(ATitulo, proxima(), saida);

    // A title without a fine gets no record 2. The same amount field serves both kinds of fine;
    // position 2 tells them apart, 1 for a fixed amount and 2 for a percentage.
    if (ATitulo.PercentualMulta() > Currency()) {
        const int sequencia = proxima();
        saida.Escrever(400, true, [&](auto& r) {
            r.campo(1, 1, QStringLiteral("2"))
                .campo(2, 2, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
                .dataRegistroOuZeros(3, 10, ATitulo.DataMulta(), true)
                .valor(11, 23, ATitulo.PercentualMulta(), QStringLiteral("Multa"))
                .brancos(24, 394)
                .num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
        });
    }

    // The record depends on the assignor's Pix key and not on the title: without a key none is
    // written, whatever the title's QR code holds.
    const QString chavePix = Cedente().PIX().Chave();
    if (!chavePix.isEmpty()) {
        const QString txId = ATitulo.QrCode().txId();
        Registro& r = saida.NovoRegistro(400);
        r.campo(1, 1, QStringLiteral("3"));
        // Key and transaction id exclude each other: with an id, 2-78 is left blank and the id
        // goes at 79-142; without one the key is written and the id field stays blank.
        if (txId.isEmpty())
            r.alfa(2, 78, chavePix);
        else
            r.brancos(2, 78);
        // proxima() is evaluated before the record is appended, so it still gives this record's
        // own number.
        r.alfa(79, 142, txId).brancos(143, 394).num(395, 400, proxima(), QStringLiteral("Sequência do registro"));
        saida.Anexar(r, true);
    }

    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();
    // Either one is enough. With an e-mail alone the guarantor's fields come from empty texts, and
    // with a guarantor alone the e-mail field does.
    if (!sac.Email().isEmpty() || !aval.CNPJCPF().isEmpty()) {
        TextoCurto documento, cep;
        TextoLongo endereco;
        const int sequencia = proxima();
        saida.Escrever(400, true, [&](auto& r) {
            r.campo(1, 1, QStringLiteral("5"))
                .alfa(2, 121, sac.Email())
                .codigo(122, 123, DefineTipoSacadoAvalista(ATitulo))
                .codigo(124, 137, Documento(aval.CNPJCPF(), documento))
                .alfa(138, 177, Endereco(aval.Logradouro(), aval.Numero(), aval.Complemento(), endereco))
                .alfa(178, 189, aval.Bairro())
                .codigo(190, 197, Digitos(aval.CEP(), cep))
                .alfa(198, 212, aval.Cidade())
                .alfa(213, 214, aval.UF())
                .brancos(215, 353);
            // Without a second discount, date and amount are left blank together, 354-372, where
            // record 1 writes zeros for a missing first discount. The third discount follows the
            // same rule at 373-391.
            if (ATitulo.ValorDesconto2() > Currency())
                r.dataRegistro(354, 359, ATitulo.DataDesconto2(), false)
                    .valor(360, 372, ATitulo.ValorDesconto2(), QStringLiteral("Desconto 2"));
            else
                r.brancos(354, 372);
            if (ATitulo.ValorDesconto3() > Currency())
                r.dataRegistro(373, 378, ATitulo.DataDesconto3(), false)
                    .valor(379, 391, ATitulo.ValorDesconto3(), QStringLiteral("Desconto 3"));
            else
                r.brancos(373, 391);
            r.brancos(392, 394).num(395, 400, sequencia, QStringLiteral("Sequência do registro"));
        });
    }
}

// ---- CNAB 240 remittance ----

QString TDARoBancoItau::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    // Collects the segments in a temporary list and joins them, so the text has a line break
    // between segments and none after the last.
    QStringList segmentos;
    TDARoSaidaRemessa saida(segmentos);
    Transacao240(ATitulo, saida);
    return segmentos.join(kCRLF);
}

void TDARoBancoItau::GerarRemessa240(int NumeroRemessa, TDARoSaidaRemessa& saida)
{
    TListadeBoletos& titulos = DARoBoleto().ListadeBoletos();
    // Written before the guard exists, so the header is built from the assignor itself.
    saida.Anexar(GerarRegistroHeader240(NumeroRemessa));
    // Must come before the next statement, which stores into the optional that this guard fills;
    // without it there would be no object to write to.
    const GuardaCedente cedente(*this);
    // Bank, lot and record type: the same start for every segment.
    fCedenteRemessa->inicio240 = Registro(8)
                                     .num(1, 3, fpNumero)
                                     .campo(4, 7, QStringLiteral("0001"))
                                     .campo(8, 8, QStringLiteral("3"))
                                     .fechar();
    PercorrerTitulos([&](TDARoTitulo& titulo) { Transacao240(titulo, saida); });
    // The trailers of the list form: the header's text and one per title.
    saida.Anexar(Trailler240(qsizetype(titulos.Count()) + 1));
    // Back to zero once the trailer is built, so that the next remittance numbers its first
    // segment 1 again.
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
}

void TDARoBancoItau::Transacao240(TDARoTitulo& ATitulo, TDARoSaidaRemessa& saida)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    // Kept in a member because the start of every segment writes it at 16-17 and the choice of an
    // R segment below depends on it.
    fTipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const QString especie = DefineEspecieDoc(ATitulo);
    const QString aceite = DefineAceite(ATitulo);
    const QString negativacao = DefineCodigoNegativacao(ATitulo);
    // Has to precede the P segment, which writes the resulting days at 222-223.
    DefineDataProtestoNegativacao(ATitulo);
    const QString tipoSacado = DefineTipoSacado(ATitulo);
    const QString tipoAvalista = DefineTipoSacadoAvalista(ATitulo);
    TextoCurto agencia, conta, documento, documentoAvalista, cep;
    TextoLongo endereco;

    // Two different counts: one per title here, and one per segment in fpQtdRegsLote, which is
    // also the sequence at 9-13. A first title with three segments takes 1, 2 and 3, and the next
    // title's P takes 4.
    fpQtdRegsCobranca += 1;
    fpQtdRegsLote += 1;
    fpVlrRegsCobranca += ATitulo.ValorDocumento();

    // Writes positions 1-17, common to the three segments. The prepared start and the
    // field-by-field form must give the same eight characters, 34100013, or a title written alone
    // would differ from the same title in a complete remittance.
    const auto inicio = [&](auto& r, QChar segmento) {
        if (fCedenteRemessa && !fCedenteRemessa->inicio240.isEmpty())
            r.campo(1, 8, fCedenteRemessa->inicio240);
        else
            r.num(1, 3, fpNumero).campo(4, 7, QStringLiteral("0001")).campo(8, 8, QStringLiteral("3"));
        r.num(9, 13, fpQtdRegsLote, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QStringView(&segmento, 1))
            .brancos(15, 15)
            .campo(16, 17, fTipoOcorrenciaRemessa);
    };

    saida.Escrever(240, false, [&](auto& p) {
        // The segment number was raised before this call; inicio reads the counter and does not
        // advance it.
        inicio(p, u'P');
        p.campo(18, 18, QStringLiteral("0"))
            .codigo(19, 22, fCedenteRemessa ? QStringView(fCedenteRemessa->agencia) : Digitos(ced.Agencia(), agencia))
            .brancos(23, 23)
            .zeros(24, 30)
            .codigo(31, 35, fCedenteRemessa ? QStringView(fCedenteRemessa->conta) : Digitos(ced.Conta(), conta))
            .brancos(36, 36)
            .alfa(37, 37, ced.ContaDigito())
            .alfaEsq(38, 40, ATitulo.Carteira())
            .codigo(41, 48, ATitulo.NossoNumero())
            .alfa(49, 49, CalcularDigitoVerificador(ATitulo))
            .brancos(50, 57)
            .zeros(58, 62)
            .alfa(63, 72, ATitulo.NumeroDocumento())
            .brancos(73, 77)
            .dataRegistro(78, 85, ATitulo.Vencimento(), true, QStringLiteral("Vencimento"))
            .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
            .zeros(101, 105)
            .campo(106, 106, QStringLiteral("0"))
            .alfa(107, 108, especie)
            .alfa(109, 109, aceite)
            .dataRegistro(110, 117, ATitulo.DataDocumento(), true, QStringLiteral("Data do documento"))
            .campo(118, 118, QStringLiteral("0"));
        DataMora(p, 119, 126, ATitulo, true);
        // Interest that is zero or negative is written as zeros, the same test DataMora applies to
        // the date, so an amount of zero never stands beside a date.
        if (ATitulo.ValorMoraJuros() > Currency())
            p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
        else
            p.zeros(127, 141);
        p.campo(142, 142, QStringLiteral("0"));
        DataDesconto(p, 143, 150, ATitulo, true);
        if (ATitulo.ValorDesconto() > Currency())
            p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"));
        else
            p.zeros(151, 165);
        p.valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
            .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
            .alfa(196, 220, ATitulo.SeuNumero())
            .alfa(221, 221, negativacao)
            .campo(222, 223, DiasProtestoNegativacao(ATitulo));
        // The write-off term is the distance in days from the due date: due on the 1st and written
        // off on the 31st of the same month gives code 1 and 30 days. A missing date, or one not
        // after the due date, gives code 0 and zeros.
        if (!ATitulo.DataBaixa().isNull() && ATitulo.DataBaixa() > ATitulo.Vencimento())
            p.campo(224, 224, QStringLiteral("1"))
                .codigo(225, 226, QString::number(DaysBetween(ATitulo.Vencimento(), ATitulo.DataBaixa())));
        else
            p.campo(224, 224, QStringLiteral("0")).zeros(225, 226);
        p.zeros(227, 239).brancos(240, 240);
    });

    // The Q segment has its own sequence number; raising the counter after writing would repeat
    // the number of the P.
    fpQtdRegsLote += 1;
    saida.Escrever(240, false, [&](auto& q) {
        inicio(q, u'Q');
        q.alfa(18, 18, tipoSacado)
            .codigo(19, 33, Documento(sac.CNPJCPF(), documento))
            .alfa(34, 63, sac.NomeSacado())
            .brancos(64, 73)
            .alfa(74, 113, Endereco(sac.Logradouro(), sac.Numero(), sac.Complemento(), endereco))
            .alfa(114, 128, sac.Bairro())
            .codigo(129, 136, Digitos(sac.CEP(), cep))
            .alfa(137, 151, sac.Cidade())
            .alfa(152, 153, sac.UF())
            .alfa(154, 154, tipoAvalista)
            .codigo(155, 169, Documento(aval.CNPJCPF(), documentoAvalista))
            .alfa(170, 199, aval.NomeAvalista())
            .brancos(200, 209)
            .zeros(210, 212)
            .brancos(213, 240);
    });

    // With any other command the title goes out as P and Q alone, even if it has a fine or further
    // discounts.
    const bool comandoComR = Igual(fTipoOcorrenciaRemessa, u"01") || Igual(fTipoOcorrenciaRemessa, u"49") ||
                             Igual(fTipoOcorrenciaRemessa, u"31");
    const bool temMulta = ATitulo.PercentualMulta() > Currency();
    // The R segment is sent just when it has something to carry; an unneeded one would also use up
    // a sequence number in the lot.
    if (comandoComR && (ATitulo.ValorDesconto2() > Currency() || ATitulo.ValorDesconto3() > Currency() || temMulta)) {
        fpQtdRegsLote += 1;
        saida.Escrever(240, false, [&](auto& r) {
            inicio(r, u'R');
            r.campo(18, 18, QStringLiteral("0"));
            if (ATitulo.ValorDesconto2() > Currency())
                r.dataRegistro(19, 26, ATitulo.DataDesconto2(), true);
            else
                r.zeros(19, 26);
            // A negative discount is raised to zero, in step with the date before it, which is
            // also zeroed unless the discount is positive.
            r.valor(27, 41, std::max(ATitulo.ValorDesconto2(), Currency()), QStringLiteral("Desconto 2"))
                .campo(42, 42, QStringLiteral("0"));
            if (ATitulo.ValorDesconto3() > Currency())
                r.dataRegistro(43, 50, ATitulo.DataDesconto3(), true);
            else
                r.zeros(43, 50);
            r.valor(51, 65, std::max(ATitulo.ValorDesconto3(), Currency()), QStringLiteral("Desconto 3"));
            if (temMulta)
                // Without a fine date the field stays zeroed: the bank then
                // charges the fine from the day after the due date.
                r.campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
                    .dataRegistroOuZeros(67, 74, ATitulo.DataMulta(), true)
                    .valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Multa"));
            else
                r.campo(66, 66, QStringLiteral("0")).zeros(67, 89);
            r.brancos(90, 199)
                .zeros(200, 215)
                .brancos(216, 216)
                .zeros(217, 228)
                .brancos(229, 230)
                .campo(231, 231, QStringLiteral("0"))
                .brancos(232, 240);
        });
    }
}

QString TDARoBancoItau::GerarRegistroTrailler240(QStringList& ARemessa)
{
    // The base builds the trailers first and the counters are cleared afterwards; the text is held
    // meanwhile. This is the same order as in GerarRemessa240.
    const QString trailers = TDARoBancoClass::GerarRegistroTrailler240(ARemessa);
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
    return trailers;
}

// ---- Return reading ----

QString TDARoBancoItau::DefineNossoNumeroRetorno(const QString& Retorno)
{
    // Nine characters when the our-number is wanted with its digit, eight without. This changes
    // the strategy's own width, which the readers' guard restores at the end; calling this method
    // outside them leaves the new width in place.
    fpTamanhoMaximoNossoNum = DARoBoleto().LerNossoNumeroCompleto() ? 9 : 8;
    // Positions count from 1 and mid from 0, hence the -1: in CNAB 400 position 86 with width 8
    // covers 86-93.
    return TextoDeRetorno(QStringView(Retorno).mid(DefinePosicaoNossoNumeroRetorno() - 1, fpTamanhoMaximoNossoNum));
}

// In both layouts the carteira takes the three positions just before the our-number: 38-40 and
// then 41 in CNAB 240, 83-85 and then 86 in CNAB 400. The two methods have to move together.
int TDARoBancoItau::DefinePosicaoNossoNumeroRetorno() { return Layout() == c240 ? 41 : 86; }
int TDARoBancoItau::DefinePosicaoCarteiraRetorno() { return Layout() == c240 ? 38 : 83; }

void TDARoBancoItau::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // The base reader is wrapped just for this guard, so that a width changed while reading is put
    // back even if the read fails.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBancoClass::LerRetorno240(ARetorno);
}

void TDARoBancoItau::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Needed because DefineNossoNumeroRetorno, called for each title below, may widen the
    // our-number.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    const LinhaRetorno header(ARetorno.value(0));

    // As -1 is no bank number, a header that cannot be read is refused here, before anything in
    // the slip component is changed.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    const QString agencia = header.aparado(27, 30);
    const QString conta = header.aparado(33, 37);
    const QString digitoConta = header.texto(38, 38);
    const QString nome = header.aparado(47, 76);
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    boleto.SetDataCreditoLanc(header.data(114, 119, QStringLiteral("DDMMYY")));

    // The assignor's inscription comes from the first line after the header.
    // A file without detail lines (header alone, or header and trailer)
    // carries none, and the assignor's is kept.
    const bool temInscricao = ARetorno.size() > 2;
    const LinhaRetorno primeira(ARetorno.value(1));
    const int tipoInscricao = int(primeira.inteiro(2, 3, 0));
    // Type 1 is a person, with 11 characters at 7-17; any other type reads the 14 characters at
    // 4-17.
    const QString cnpjCpf = temInscricao ? (tipoInscricao == 1 ? primeira.texto(7, 17) : primeira.texto(4, 17))
                                         : QString();

    // Placed before the assignor is overwritten; afterwards the file would be compared with its
    // own values.
    ValidarDadosRetorno(agencia, conta, false, cnpjCpf);

    TDARoCedente& ced = Cedente();
    if (temInscricao) {
        ced.SetTipoInscricao(tipoInscricao == 1 ? pFisica : pJuridica);
        ced.SetCNPJCPF(cnpjCpf);
    }
    ced.SetNome(nome);
    ced.SetAgencia(agencia);
    // The header gives no agency digit to read, so a fixed "0" replaces whatever was configured.
    ced.SetAgenciaDigito(QStringLiteral("0"));
    ced.SetConta(conta);
    ced.SetContaDigito(digitoConta);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();

    // The title a record 3 refers to: the latest record 1 before it. A record 3 with no title
    // before it is skipped.
    TDARoTitulo* ultimo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (texto.startsWith(u'3')) {
            if (ultimo)
                ultimo->QrCode().Setemv(LinhaRetorno(texto).aparado(2, 391));
            continue;
        }
        if (!texto.startsWith(u'1'))
            continue;

        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        ultimo = &t;
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetCarteira(linha.texto(83, 85));
        // Takes the raw line because the method applies its own position and width, the latter
        // depending on whether the digit is wanted.
        t.SetNossoNumero(DefineNossoNumeroRetorno(texto));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        // The occurrence date doubles as the write-off date; a zeroed field leaves the write-off
        // date unset.
        if (linha.inteiro(111, 116, 0) != 0)
            t.SetDataBaixa(t.DataOcorrencia());
        // The document number is at 117-126 in the return, not at 111-120 where the remittance
        // writes it.
        t.SetNumeroDocumento(linha.texto(117, 126));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.Liquidacao().SetBanco(int(linha.inteiro(166, 168, -1)));
        t.Liquidacao().SetAgencia(linha.texto(169, 172));
        t.Liquidacao().SetOrigem(QString());
        t.SetEspecieDoc(CodEspecieToEspecieDoc(int(linha.codigoLivre(174, 175, 0))));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        t.Sacado().SetNomeSacado(linha.texto(325, 354));
        t.SetCodigoLiquidacao(linha.texto(393, 394));
        // Reads the code back from the title, so it must follow the line that stores it.
        t.SetCodigoLiquidacaoDescricao(CodigoLiquidacao_Descricao(t.CodigoLiquidacao()));

        // Reasons: one four-digit code for allegations, cancelled instructions
        // and protest answers; up to four two-digit codes for the others.
        if (tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
            tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
            const int motivo = int(linha.codigoLivre(302, 305, 0));
            // Zero means no reason. Code and description are added together, here and in the loop
            // below, so an entry has the same index in both lists.
            if (motivo != 0) {
                t.MotivoRejeicaoComando().append(linha.texto(302, 305));
                t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        } else {
            // Visits 378, 380, 382 and 384, the last pair ending at 385. An empty pair is skipped
            // and does not end the search, so 00, 12, 00, 00 still yields one reason.
            for (int de = 378; de <= 384; de += 2) {
                const int motivo = int(linha.codigoLivre(de, de + 1, 0));
                if (motivo == 0)
                    continue;
                t.MotivoRejeicaoComando().append(linha.texto(de, de + 1));
                t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }
    }
}

void RegistrarItau()
{
    // Registers a way to create the strategy and not an instance: each call of the lambda builds a
    // new object tied to the bank it is given.
    RegistrarBanco(cobItau, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoItau>(banco); });
}

} // namespace orlavo
