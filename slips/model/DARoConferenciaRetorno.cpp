#include "slips/model/DARoConferenciaRetorno.h"

#include <algorithm>
#include <climits>

namespace orlavo {

namespace {

thread_local TDARoConferenciaRetorno* tlsConferencia = nullptr;

// Empty (only blanks) or digits with blanks around them only.
bool NumeroOuVazio(QStringView trecho)
{
    const QStringView t = trecho.trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int64_t InteiroOu(QStringView trecho, int64_t padrao)
{
    const QStringView t = trecho.trimmed();
    if (t.isEmpty() || !NumeroOuVazio(t) || t.size() > 18)
        return padrao;
    return t.toLongLong();
}

} // namespace

QStringList SemFinalVazio(QStringList linhas)
{
    if (!linhas.isEmpty() && linhas.last().endsWith(QChar(0x1A)))
        linhas.last().chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

TDARoConferenciaRetorno::TDARoConferenciaRetorno(const TDARoLinhasRetorno& linhas, TDARoLayoutRemessa layout)
    : linhas_(linhas), layout_(layout), anterior_(tlsConferencia)
{
    linhaDoTitulo_.reserve(size_t(linhas.size()));
    const qsizetype largura = linhas.tamanho(0);
    for (int i = 1; i < linhas.size(); ++i)
        if (linhas.tamanho(i) != largura)
            Registrar(i, QStringLiteral("tamanho"),
                      QStringLiteral("%1 caracteres em vez de %2").arg(linhas.tamanho(i)).arg(largura));
    tlsConferencia = this;
}

TDARoConferenciaRetorno::~TDARoConferenciaRetorno() { tlsConferencia = anterior_; }

TDARoConferenciaRetorno* TDARoConferenciaRetorno::Atual() { return tlsConferencia; }

int TDARoConferenciaRetorno::IndiceDe(const QString& linha)
{
    // Readers take the lines up in order: the next line (or the current one
    // again) is found by its text buffer without a search. A line with
    // characters has its own buffer, so its buffer names it alone; a copy
    // that was changed, or an empty line, is found by its text.
    if (!linha.isEmpty()) {
        const qsizetype i = linhas_.IndiceDoBuffer(linha.constData(), atual_);
        if (i >= 0)
            return int(i);
    }
    return int(linhas_.IndiceDoTexto(linha, atual_));
}

bool TDARoConferenciaRetorno::LinhaDetalhe(int indice) const
{
    if (indice <= 0 || indice >= linhas_.size())
        return false;
    const QString linha = linhas_.at(indice);
    if (layout_ == c240)
        return linha.size() >= 8 && linha.at(7) == u'3';
    return !linha.startsWith(u'9');
}

void TDARoConferenciaRetorno::LinhaLida(const QString& linha)
{
    const int i = IndiceDe(linha);
    if (i >= 0)
        atual_ = i;
}

void TDARoConferenciaRetorno::CampoNumerico(const QString& linha, int de, int ate, QStringView trecho)
{
    if (NumeroOuVazio(trecho))
        return;
    const int i = IndiceDe(linha);
    if (!LinhaDetalhe(i))
        return;
    Registrar(i, QStringLiteral("posições %1 a %2").arg(de).arg(ate),
              QStringLiteral("\"%1\" não é numérico").arg(trecho.toString()));
}

void TDARoConferenciaRetorno::TituloCriado(const TDARoTitulo& titulo)
{
    if (atual_ >= 0)
        linhaDoTitulo_.push_back({&titulo, atual_});
}

void TDARoConferenciaRetorno::NossoNumeroLido(const TDARoTitulo& titulo, const QString& valor)
{
    if (NumeroOuVazio(valor))
        return;
    // The latest record of the title: a title freed and another made at its
    // address takes the new one's line.
    int linha = -1;
    for (auto it = linhaDoTitulo_.rbegin(); it != linhaDoTitulo_.rend(); ++it)
        if (it->first == &titulo) {
            linha = it->second;
            break;
        }
    Registrar(linha, QStringLiteral("NossoNumero"),
              QStringLiteral("\"%1\" não é numérico").arg(valor.trimmed()));
}

void TDARoConferenciaRetorno::Registrar(int indice, const QString& campo, const QString& motivo)
{
    const int linha = indice + 1;
    for (const TDARoDanoRetorno& d : danos_)
        if (d.Linha == linha && d.Campo == campo)
            return;
    danos_.push_back({linha, campo, motivo});
}

std::vector<TDARoDanoRetorno> TDARoConferenciaRetorno::Danos() const
{
    std::vector<TDARoDanoRetorno> d = danos_;
    std::stable_sort(d.begin(), d.end(),
                     [](const TDARoDanoRetorno& a, const TDARoDanoRetorno& b) {
                         // A title number whose line is unknown comes last.
                         const auto chave = [](int l) { return l <= 0 ? INT_MAX : l; };
                         return chave(a.Linha) < chave(b.Linha);
                     });
    return d;
}

TDARoTrailerRetorno TDARoConferenciaRetorno::Trailer() const
{
    TDARoTrailerRetorno t;
    t.RegistrosArquivo = int(linhas_.size());
    if (linhas_.size() < 2)
        return t;
    const QString ultima = linhas_.last();
    if (layout_ == c240) {
        t.Presente = ultima.size() >= 8 && ultima.at(7) == u'9';
        if (t.Presente)
            t.RegistrosInformados = int(InteiroOu(QStringView(ultima).mid(23, 6), -1));
    } else {
        t.Presente = ultima.startsWith(u'9');
        if (t.Presente)
            t.RegistrosInformados = int(InteiroOu(QStringView(ultima).mid(394, 6), -1));
    }
    return t;
}

} // namespace orlavo
