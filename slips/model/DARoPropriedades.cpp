/*
 * Reads and writes the properties of five slip classes by name, through one constant table per
 * class. An entry pairs the published name with a lambda that calls the typed getter and one that
 * calls the setter. A read finds the entry and wraps the getter's result in a QVariant; a write
 * finds it, converts the QVariant to the getter's type and only then calls the setter. The tables
 * are function statics built on first use, and nothing changes them afterwards.
 */
#include "slips/model/DARoPropriedades.h"

#include "platform/Currency.h"
#include "platform/DateDays.h"
#include "slips/model/DARoCedente.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <functional>
#include <type_traits>
#include <vector>

namespace orlavo {

namespace {

// Callers rely on this not returning: they dereference the optional or use the number right after
// the check, with no else branch.
[[noreturn]] void ValorInvalido(const char* nome, const QVariant& v)
{
    throw EDARoBoleto(QStringLiteral("Valor inválido para a propriedade %1: %2")
                          .arg(QLatin1StringView(nome), v.toString()));
}

// T is the getter's type without const and reference, so the branch is picked at compile time and
// the type held by the variant is sorted out at run time. A failed conversion raises before the
// setter is reached.
template <class T> T De(const QVariant& v, const char* nome)
{
    if constexpr (std::is_same_v<T, QString>) {
        return v.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        // Never refuses a value: by QVariant's rule, text is true unless it is empty, "0" or
        // "false" in any case.
        return v.toBool();
    } else if constexpr (std::is_same_v<T, int>) {
        bool ok = false;
        // The flag is needed because toInt also gives 0 on failure; without it, empty or
        // non-numeric text would be stored as a real 0.
        const int n = v.toInt(&ok);
        if (!ok)
            ValorInvalido(nome, v);
        return n;
    } else if constexpr (std::is_same_v<T, Currency>) {
        // The exact type is tested first so that an amount passes through unchanged, with no
        // detour through text or double.
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>();
        if (v.metaType() == QMetaType::fromType<QString>()) {
            const auto c = Currency::parse(v.toString().trimmed().toStdString());
            if (!c)
                ValorInvalido(nome, v);
            return *c;
        }
        // Integers stay integers here; through the double below, values beyond 2^53 could lose
        // their last digits.
        if (v.metaType() == QMetaType::fromType<int>() || v.metaType() == QMetaType::fromType<qlonglong>())
            return Currency::fromUnits(v.toLongLong());
        // What is left, a double for instance, must convert to a number; an invalid QVariant fails
        // here and raises.
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            ValorInvalido(nome, v);
        return Currency::fromDouble(d);
    } else if constexpr (std::is_same_v<T, DateDays>) {
        if (v.metaType() == QMetaType::fromType<DateDays>())
            return v.value<DateDays>();
        if (v.metaType() == QMetaType::fromType<QDate>())
            return DateDays::fromDate(v.toDate());
        if (v.metaType() == QMetaType::fromType<QDateTime>())
            return DateDays::fromDateTime(v.toDateTime());
        if (v.metaType() == QMetaType::fromType<QString>()) {
            const QString s = v.toString().trimmed();
            // Blank text clears the date. It has to leave before the parse, where a null result
            // means the text was refused.
            if (s.isEmpty())
                return DateDays();
            const DateDays d = ParseDateDays(s, QStringLiteral("DD/MM/YYYY"));
            if (d.isNull())
                ValorInvalido(nome, v);
            return d;
        }
        // Any other variant is taken as a day count from 1899-12-30, so 25569 gives 1970-01-01.
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            ValorInvalido(nome, v);
        return DateDays(d);
    } else if constexpr (std::is_same_v<T, QStringList>) {
        if (v.metaType() == QMetaType::fromType<QStringList>())
            return v.toStringList();
        const QString s = v.toString();
        // "\r\n" comes first in the pattern so that a Windows line break counts once: "a\r\nb"
        // gives two lines, not three with an empty one between. Empty parts are kept, so "a\n"
        // gives "a" and an empty line. Empty text is handled apart because split would return a
        // list of one empty string.
        return s.isEmpty() ? QStringList() : s.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    } else {
        // A property of a type not handled above and not an enumeration stops the build here.
        static_assert(std::is_enum_v<T>);
        std::optional<T> e;
        if (v.metaType() == QMetaType::fromType<QString>()) {
            const QString s = v.toString().trimmed();
            // The name wins; the text is tried as an ordinal only when no name matches, so "1"
            // ends up as ordinal 1.
            e = ValorDeNome<T>(s);
            bool ok = false;
            const int n = s.toInt(&ok);
            if (!e && ok)
                e = ValorDeOrdinal<T>(n);
        } else {
            bool ok = false;
            const int n = v.toInt(&ok);
            if (ok)
                e = ValorDeOrdinal<T>(n);
        }
        // An unknown name, a value that is not a number and an ordinal with no matching value all
        // arrive here as an empty optional.
        if (!e)
            ValorInvalido(nome, v);
        return *e;
    }
}

template <class T> QVariant Para(const T& x)
{
    // Each result is a form De accepts for the same type: an enumeration goes out as its name, and
    // Currency and DateDays keep their own metatype, which De tests first. A value read can
    // therefore be handed back to a write.
    if constexpr (std::is_enum_v<T>)
        return NomeValor(x);
    else if constexpr (std::is_same_v<T, Currency> || std::is_same_v<T, DateDays>)
        return QVariant::fromValue(x);
    else
        return QVariant(x);
}

template <class C> struct Prop {
    // Points to a string literal, so it needs no owner.
    const char* nome;
    std::function<QVariant(const C&)> ler;
    std::function<void(C&, const QVariant&)> gravar; // empty: read-only
};

template <class C> using Tabela = std::vector<Prop<C>>;

// Builds an entry from one identifier: DARO_P(C, Parcela) publishes "Parcela", reads o.Parcela()
// and writes o.SetParcela(...). Renaming the accessors therefore also renames the property for
// callers that use its name.
#define DARO_P(C, N)                                                                                  \
    Prop<C>{#N, [](const C& o) { return Para(o.N()); }, [](C& o, const QVariant& v) {                 \
                o.Set##N(De<std::decay_t<decltype(std::declval<const C&>().N())>>(v, #N));            \
            }}

// Returns the first match in table order, as a reference that stays valid because the tables are
// static. The class name serves only the error text.
template <class C> const Prop<C>& Achar(const Tabela<C>& t, const QString& nome, const char* classe)
{
    for (const Prop<C>& p : t)
        if (nome.compare(QLatin1StringView(p.nome), Qt::CaseInsensitive) == 0)
            return p;
    throw EDARoBoleto(QStringLiteral("Propriedade %1 não existe em %2").arg(nome, QLatin1StringView(classe)));
}

template <class C> QStringList Nomes(const Tabela<C>& t)
{
    QStringList r;
    for (const Prop<C>& p : t)
        r << QLatin1StringView(p.nome);
    return r;
}

const Tabela<TDARoTitulo>& Titulo()
{
    using C = TDARoTitulo;
    // LinhaDigitada is spelled out because the macro requires a setter; its empty third member
    // makes Gravar refuse the write.
    static const Tabela<C> t = {
        DARO_P(C, LocalPagamento), DARO_P(C, Vencimento), DARO_P(C, DataRegistro), DARO_P(C, DataDocumento),
        DARO_P(C, NumeroDocumento), DARO_P(C, EspecieDoc), DARO_P(C, Aceite), DARO_P(C, DataProcessamento),
        DARO_P(C, NossoNumero), DARO_P(C, NossoNumeroCorrespondente), DARO_P(C, UsoBanco), DARO_P(C, Carteira),
        DARO_P(C, CarteiraEnvio), DARO_P(C, CodigoDesconto), DARO_P(C, CodigoMoraJuros), DARO_P(C, CodigoMulta),
        DARO_P(C, CodigoNegativacao), DARO_P(C, EspecieMod), DARO_P(C, ValorDocumento), DARO_P(C, Mensagem),
        DARO_P(C, Informativo), DARO_P(C, Instrucao1), DARO_P(C, Instrucao2), DARO_P(C, Instrucao3),
        DARO_P(C, Instrucao4), DARO_P(C, Instrucao5), DARO_P(C, Parcela), DARO_P(C, TotalParcelas),
        DARO_P(C, CodigoLiquidacao), DARO_P(C, CodigoLiquidacaoDescricao), DARO_P(C, Detalhamento),
        DARO_P(C, Verso), DARO_P(C, ArquivoLogoEmp), DARO_P(C, Competencia), DARO_P(C, TipoDesconto),
        DARO_P(C, TipoDesconto2), DARO_P(C, TipoDesconto3), DARO_P(C, MotivoRejeicaoComando),
        DARO_P(C, DescricaoMotivoRejeicaoComando), DARO_P(C, DataOcorrencia), DARO_P(C, DataCredito),
        DARO_P(C, DataAbatimento), DARO_P(C, DataDesconto), DARO_P(C, DataDesconto2), DARO_P(C, DataDesconto3),
        DARO_P(C, DataMoraJuros), DARO_P(C, DataMulta), DARO_P(C, DataProtesto), DARO_P(C, DiasDeProtesto),
        DARO_P(C, DataNegativacao), DARO_P(C, DiasDeNegativacao), DARO_P(C, OrgaoNegativador), DARO_P(C, DataBaixa),
        DARO_P(C, DataLimitePagto), DARO_P(C, HoraBaixa), DARO_P(C, ValorDespesaCobranca),
        DARO_P(C, ValorAbatimento), DARO_P(C, ValorDesconto), DARO_P(C, ValorDesconto2), DARO_P(C, ValorDesconto3),
        DARO_P(C, ValorMoraJuros), DARO_P(C, ValorIOF), DARO_P(C, ValorOutrasDespesas),
        DARO_P(C, ValorOutrosCreditos), DARO_P(C, ValorPago), DARO_P(C, ValorRecebido), DARO_P(C, Referencia),
        DARO_P(C, Versao), DARO_P(C, SeuNumero), DARO_P(C, PercentualMulta), DARO_P(C, MultaValorFixo),
        DARO_P(C, ValorDescontoAntDia), DARO_P(C, TextoLivre), DARO_P(C, CodigoMora), DARO_P(C, TipoDiasProtesto),
        DARO_P(C, TipoDiasNegativacao), DARO_P(C, TipoImpressao),
        Prop<C>{"LinhaDigitada", [](const C& o) { return QVariant(o.LinhaDigitada()); }, {}},
        DARO_P(C, CodigoGeracao), DARO_P(C, CaracTitulo), DARO_P(C, TipoPagamento),
        DARO_P(C, QtdePagamentoParcial), DARO_P(C, QtdeParcelas), DARO_P(C, ValorMinPagamento),
        DARO_P(C, ValorMaxPagamento), DARO_P(C, PercentualMinPagamento), DARO_P(C, PercentualMaxPagamento),
    };
    return t;
}

const Tabela<TDARoSacado>& Sacado()
{
    using C = TDARoSacado;
    // Avalista passes through De like the others, so it is a plain value and not a nested object;
    // the guarantor's own fields are in the next table.
    static const Tabela<C> t = {
        DARO_P(C, Pessoa),   DARO_P(C, Avalista), DARO_P(C, NomeSacado),  DARO_P(C, CNPJCPF),
        DARO_P(C, Logradouro), DARO_P(C, Numero), DARO_P(C, Complemento), DARO_P(C, Bairro),
        DARO_P(C, Cidade),   DARO_P(C, UF),       DARO_P(C, CEP),         DARO_P(C, Email),
        DARO_P(C, Fone),     DARO_P(C, Mensagem),
    };
    return t;
}

const Tabela<TDARoSacadoAvalista>& SacadoAvalista()
{
    using C = TDARoSacadoAvalista;
    static const Tabela<C> t = {
        DARO_P(C, Pessoa), DARO_P(C, NomeAvalista), DARO_P(C, CNPJCPF), DARO_P(C, Logradouro), DARO_P(C, Numero),
        DARO_P(C, Complemento), DARO_P(C, Bairro), DARO_P(C, Cidade), DARO_P(C, UF), DARO_P(C, CEP),
        DARO_P(C, Email), DARO_P(C, Fone), DARO_P(C, InscricaoNr),
    };
    return t;
}

const Tabela<TDARoCedente>& Cedente()
{
    using C = TDARoCedente;
    // Names belong to one class: "Nome" is found here, while the payer publishes NomeSacado and
    // the guarantor NomeAvalista.
    static const Tabela<C> t = {
        DARO_P(C, Nome), DARO_P(C, FantasiaCedente), DARO_P(C, CodigoCedente), DARO_P(C, CodigoTransmissao),
        DARO_P(C, Agencia), DARO_P(C, AgenciaDigito), DARO_P(C, Conta), DARO_P(C, ContaDigito),
        DARO_P(C, Modalidade), DARO_P(C, Convenio), DARO_P(C, TipoCarteira), DARO_P(C, ResponEmissao),
        DARO_P(C, CaracTitulo), DARO_P(C, CNPJCPF), DARO_P(C, TipoInscricao), DARO_P(C, Logradouro),
        DARO_P(C, NumeroRes), DARO_P(C, Complemento), DARO_P(C, Bairro), DARO_P(C, Cidade), DARO_P(C, UF),
        DARO_P(C, CEP), DARO_P(C, Telefone), DARO_P(C, CodigoFlash), DARO_P(C, DigitoVerificadorAgenciaConta),
        DARO_P(C, IdentDistribuicao), DARO_P(C, Operacao), DARO_P(C, IntegradoraBoleto),
    };
    return t;
}

const Tabela<TDARoCedenteWS>& CedenteWS()
{
    using C = TDARoCedenteWS;
    static const Tabela<C> t = {
        DARO_P(C, ClientID), DARO_P(C, ClientSecret), DARO_P(C, KeyUser), DARO_P(C, Scope),
        DARO_P(C, IndicadorPix), DARO_P(C, IndicadorEmail), DARO_P(C, IndicadorSMS),
    };
    return t;
}

#undef DARO_P

template <class C> void Gravar(const Tabela<C>& t, C& o, const QString& nome, const QVariant& v, const char* classe)
{
    const Prop<C>& p = Achar(t, nome, classe);
    // Without this test, calling the empty function would raise std::bad_function_call instead of
    // EDARoBoleto.
    if (!p.gravar)
        throw EDARoBoleto(QStringLiteral("Propriedade %1 de %2 é somente leitura").arg(nome, QLatin1StringView(classe)));
    p.gravar(o, v);
}

} // namespace

// Needs no check like the one in Gravar, since every table entry has a reader.
QVariant LerPropriedade(const TDARoTitulo& o, const QString& n) { return Achar(Titulo(), n, "TDARoTitulo").ler(o); }
QVariant LerPropriedade(const TDARoSacado& o, const QString& n) { return Achar(Sacado(), n, "TDARoSacado").ler(o); }
QVariant LerPropriedade(const TDARoSacadoAvalista& o, const QString& n)
{
    return Achar(SacadoAvalista(), n, "TDARoSacadoAvalista").ler(o);
}
QVariant LerPropriedade(const TDARoCedente& o, const QString& n) { return Achar(Cedente(), n, "TDARoCedente").ler(o); }
QVariant LerPropriedade(const TDARoCedenteWS& o, const QString& n)
{
    return Achar(CedenteWS(), n, "TDARoCedenteWS").ler(o);
}

// For a Currency property, the text "1.234,56" is found by name, parsed by De and passed to the
// setter as a Currency; an exception from the setter reaches the caller unchanged.
void DefinirPropriedade(TDARoTitulo& o, const QString& n, const QVariant& v) { Gravar(Titulo(), o, n, v, "TDARoTitulo"); }
void DefinirPropriedade(TDARoSacado& o, const QString& n, const QVariant& v) { Gravar(Sacado(), o, n, v, "TDARoSacado"); }
void DefinirPropriedade(TDARoSacadoAvalista& o, const QString& n, const QVariant& v)
{
    Gravar(SacadoAvalista(), o, n, v, "TDARoSacadoAvalista");
}
void DefinirPropriedade(TDARoCedente& o, const QString& n, const QVariant& v) { Gravar(Cedente(), o, n, v, "TDARoCedente"); }
void DefinirPropriedade(TDARoCedenteWS& o, const QString& n, const QVariant& v)
{
    Gravar(CedenteWS(), o, n, v, "TDARoCedenteWS");
}

// Includes the read-only LinhaDigitada, so a caller that writes back every listed name must expect
// EDARoBoleto for that one.
QStringList PropriedadesTitulo() { return Nomes(Titulo()); }
QStringList PropriedadesSacado() { return Nomes(Sacado()); }
QStringList PropriedadesSacadoAvalista() { return Nomes(SacadoAvalista()); }
QStringList PropriedadesCedente() { return Nomes(Cedente()); }
QStringList PropriedadesCedenteWS() { return Nomes(CedenteWS()); }

} // namespace orlavo
