#include "platform/DateDays.h"

#include <optional>
#include <string_view>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <iterator>

namespace orlavo {

namespace {

// 1899-12-30 (a constant, so that other files may build dates during static
// initialisation).
constexpr QDate kEpoch = QDate::fromJulianDay(2415019);
constexpr double kMsPerDay = 86400000.0;

// Pattern letters, lower-cased; runs of the same letter form one token.
struct Token {
    char letra;   // 'd', 'm', 'y', 'h', 'n', 's', 'z', or 0 for a literal
    int vezes;
    QString literal;
};

QList<Token> tokens(const QString& pattern)
{
    QList<Token> out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = pattern.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? pattern.size() : fim;
            out.push_back({0, 0, pattern.mid(i + 1, ate - i - 1)});
            i = ate + 1;
            continue;
        }
        const char l = char(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'z') {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j].toLower() == c.toLower())
                ++j;
            out.push_back({l, int(j - i), {}});
            i = j;
            continue;
        }
        out.push_back({0, 0, QString(c)});
        ++i;
    }
    // "m" right after an hour means minutes.
    bool depoisDaHora = false;
    for (Token& t : out) {
        if (t.letra == 'h')
            depoisDaHora = true;
        else if (t.letra == 'm' && depoisDaHora) {
            t.letra = 'n';
            depoisDaHora = false;
        } else if (t.letra != 0)
            depoisDaHora = false;
    }
    return out;
}

// The tokens of a pattern, parsed once per thread: the slip layouts format
// and read a handful of patterns for every title of a file.
const QList<Token>& tokensCache(const QString& pattern)
{
    struct Entrada {
        QString pattern;
        QList<Token> tokens;
    };
    thread_local QList<Entrada> cache;
    for (const Entrada& e : cache)
        if (e.pattern == pattern)
            return e.tokens;
    // A caller building patterns on the fly must not grow the cache forever.
    if (cache.size() >= 32)
        cache.removeFirst();
    cache.append({pattern, tokens(pattern)});
    return cache.last().tokens;
}

// Appends `v` with at least `largura` digits (zeros on the left).
void numero(QString& out, int v, int largura)
{
    if (v < 0) {
        out += QString::number(v).rightJustified(largura, u'0');
        return;
    }
    char16_t buf[12];
    int n = 0;
    do {
        buf[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < largura && n < int(std::size(buf)))
        buf[n++] = u'0';
    std::reverse(buf, buf + n);
    out.append(reinterpret_cast<const QChar*>(buf), n);
}

} // namespace

DateDays DateDays::fromDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return DateDays(double(kEpoch.daysTo(date)));
}

DateDays DateDays::fromDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const int dias = int(kEpoch.daysTo(dt.date()));
    const double fracao = double(dt.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the time of day is the fraction's magnitude.
    return DateDays(dias < 0 ? dias - fracao : dias + fracao);
}

DateDays DateDays::fromYmd(int year, int month, int day)
{
    return fromDate(QDate(year, month, day));
}

DateDays DateDays::today() { return fromDate(QDate::currentDate()); }
namespace {

// The local date and time of `agoraUtc` (milliseconds since 1970 in UTC).
DateDays LocalDe(qint64 agoraUtc)
{
    // The local offset is looked up once a minute: asking the C library for
    // local time on every call re-reads the time-zone data.
    thread_local bool consultado = false;
    thread_local qint64 consultadoEm = 0;
    thread_local qint64 deslocamentoMs = 0;
    // (The coarse clock may read a few milliseconds behind the precise one:
    // only a clock set back by more than a second looks the offset up again.)
    if (!consultado || agoraUtc < consultadoEm - 1000 || agoraUtc - consultadoEm > 60000) {
        consultado = true;
        deslocamentoMs = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
        consultadoEm = agoraUtc;
    }
    // Days and milliseconds of local time, counted from 01/01/1970 (day
    // 25,569 of the epoch) without building a date-time.
    constexpr qint64 kMsDia = 86400000;
    const qint64 local = agoraUtc + deslocamentoMs;
    qint64 dias1970 = local / kMsDia;
    qint64 resto = local % kMsDia;
    if (resto < 0) {
        resto += kMsDia;
        --dias1970;
    }
    const int dias = int(dias1970 + 25569);
    const double fracao = double(resto) / kMsPerDay;
    return DateDays(dias < 0 ? dias - fracao : dias + fracao);
}

} // namespace

DateDays DateDays::now() { return LocalDe(QDateTime::currentMSecsSinceEpoch()); }

DateDays DateDays::nowCoarse()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME_COARSE, &ts);
    return LocalDe(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

QDate DateDays::toDate() const
{
    return kEpoch.addDays(wholeDays());
}

std::pair<QDate, QTime> DateDays::parts() const
{
    double fracao = std::fabs(value_ - std::trunc(value_));
    if (!std::isfinite(fracao))
        fracao = 0;
    int ms = int(std::llround(fracao * kMsPerDay));
    QDate d = toDate();
    if (ms >= int(kMsPerDay)) {   // rounding reached midnight
        ms = 0;
        d = d.addDays(value_ < 0 ? -1 : 1);
    }
    return {d, QTime::fromMSecsSinceStartOfDay(ms)};
}

QDateTime DateDays::toDateTime() const
{
    const auto [d, t] = parts();
    return QDateTime(d, t);
}

DateDays DateDays::addDays(int days) const
{
    return DateDays(value_ + days);
}

int DaysBetween(DateDays from, DateDays to)
{
    return to.wholeDays() - from.wholeDays();
}

QString FormatDateDays(DateDays date, const QString& pattern)
{
    // Date and time of day taken apart without a local-time conversion.
    const auto [d, t] = date.parts();
    QString out;
    out.reserve(pattern.size() + 2);
    for (const Token& tk : tokensCache(pattern)) {
        switch (tk.letra) {
        case 'd': numero(out, d.day(), tk.vezes >= 2 ? 2 : 1); break;
        case 'm': numero(out, d.month(), tk.vezes >= 2 ? 2 : 1); break;
        case 'y':
            if (tk.vezes <= 2)
                numero(out, d.year() % 100, 2);
            else
                numero(out, d.year(), 4);
            break;
        case 'h': numero(out, t.hour(), tk.vezes >= 2 ? 2 : 1); break;
        case 'n': numero(out, t.minute(), tk.vezes >= 2 ? 2 : 1); break;
        case 's': numero(out, t.second(), tk.vezes >= 2 ? 2 : 1); break;
        case 'z': numero(out, t.msec(), tk.vezes >= 3 ? 3 : 1); break;
        default: out += tk.literal; break;
        }
    }
    return out;
}

namespace {

DateDays lerData(QStringView text, const QString& pattern);

// The pattern's letters alone ("DD/MM/YY" -> "DDMMYY").
QString soLetras(const QString& pattern)
{
    QString out;
    for (const Token& tk : tokensCache(pattern))
        if (tk.letra != 0)
            out += QString(tk.vezes, QLatin1Char(tk.letra));
    return out;
}

} // namespace

DateDays ParseDateDays(const QString& text, const QString& pattern)
{
    return ParseDateDays(QStringView(text), pattern);
}

DateDays ParseDateDays(QStringView text, const QString& pattern)
{
    const DateDays d = lerData(text, pattern);
    if (!d.isNull())
        return d;
    // A pattern of date and time letters alone is its own compact form
    // (return files read many empty dates).
    if (std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) {
            const char16_t u = c.unicode() | 0x20;
            return c.unicode() < 128 && (u == u'd' || u == u'm' || u == u'y' || u == u'h' || u == u'n' ||
                                         u == u's' || u == u'z');
        }))
        return d;
    // Return files hold the digits without separators: "050325" read as
    // "DD/MM/YY" is 05/03/25.
    const QString compacto = soLetras(pattern);
    return compacto.size() == pattern.size() ? d : lerData(text, compacto);
}

namespace {

// The current year, looked up again once a minute at most.
int anoAtual()
{
    thread_local qint64 consultadoEm = 0;
    thread_local int ano = 0;
    // The coarse clock is enough to time the next look-up and costs a
    // fraction of the precise one (return files read three dates a line).
    timespec ts{};
    clock_gettime(CLOCK_REALTIME_COARSE, &ts);
    const qint64 agora = qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    if (ano == 0 || agora < consultadoEm || agora - consultadoEm > 60000) {
        ano = QDate::currentDate().year();
        consultadoEm = agora;
    }
    return ano;
}

// Days from 01/01/1970 to a date of the proleptic Gregorian calendar.
int64_t diasDesde1970(int ano, int mes, int dia)
{
    const int a = ano - (mes <= 2 ? 1 : 0);
    const int era = (a >= 0 ? a : a - 399) / 400;
    const int anoDaEra = a - era * 400;
    const int diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return int64_t(era) * 146097 + diaDaEra - 719468;
}

bool dataValida(int ano, int mes, int dia)
{
    if (ano == 0 || mes < 1 || mes > 12 || dia < 1)
        return false;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

// The year of a two-digit year: the 100 years starting 50 years before the
// current year.
int anoDeDoisDigitos(int ano);

// The digits-only date patterns of the bank files read in one pass: the
// date, null when it does not exist, or nothing for any other pattern or
// text.
std::optional<DateDays> lerDataDigitos(QStringView s, const QString& pattern)
{
    enum Forma { DDMMYY, DDMMYYYY, YYYYMMDD, Outra };
    // The pattern's letters compared without regard to case; no character
    // outside ASCII folds to d, m or y, so ASCII folding is the whole rule.
    // Setting the 0x20 bit is that folding for these three letters: only
    // "D" and "d" give "d", and so on.
    const auto igual = [&pattern](std::string_view minusculas) {
        if (pattern.size() != qsizetype(minusculas.size()))
            return false;
        const char16_t* const u = reinterpret_cast<const char16_t*>(pattern.constData());
        bool iguais = true;
        for (std::size_t i = 0; i < minusculas.size(); ++i)
            iguais &= char16_t(u[i] | 0x20) == char16_t(minusculas[i]);
        return iguais;
    };
    Forma forma = Outra;
    if (s.size() == 6 && igual("ddmmyy"))
        forma = DDMMYY;
    else if (s.size() == 8 && igual("ddmmyyyy"))
        forma = DDMMYYYY;
    else if (s.size() == 8 && igual("yyyymmdd"))
        forma = YYYYMMDD;
    if (forma == Outra)
        return std::nullopt;
    int d[8];
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        d[i] = u - u'0';
    }
    int dia, mes, ano;
    if (forma == YYYYMMDD) {
        ano = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
        mes = d[4] * 10 + d[5];
        dia = d[6] * 10 + d[7];
    } else {
        dia = d[0] * 10 + d[1];
        mes = d[2] * 10 + d[3];
        ano = forma == DDMMYY ? anoDeDoisDigitos(d[4] * 10 + d[5]) : d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7];
    }
    if (!dataValida(ano, mes, dia))
        return DateDays();
    return DateDays(double(diasDesde1970(ano, mes, dia) + 25569));
}

int anoDeDoisDigitos(int ano)
{
    const int inicio = anoAtual() - 50;
    ano += inicio / 100 * 100;
    if (ano < inicio)
        ano += 100;
    return ano;
}

DateDays lerData(QStringView text, const QString& pattern)
{
    // A text that starts and ends with a digit has no blanks to trim.
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QStringView s = !text.isEmpty() && digito(text.front()) && digito(text.back()) ? text : text.trimmed();
    if (s.isEmpty())
        return {};
    if (const std::optional<DateDays> d = lerDataDigitos(s, pattern))
        return *d;
    int dia = 1, mes = 1, ano = 1899, hora = 0, minuto = 0, segundo = 0, ms = 0;
    bool temAno = false, anoCurto = false;
    qsizetype pos = 0;
    for (const Token& tk : tokensCache(pattern)) {
        if (tk.letra == 0) {
            if (s.mid(pos, tk.literal.size()) != tk.literal)
                return {};
            pos += tk.literal.size();
            continue;
        }
        // A run of letters reads that many digits; a single letter reads
        // one or two (three for milliseconds), as many as there are.
        int largura = tk.vezes;
        if (tk.letra == 'y' && tk.vezes == 3)
            largura = 4;
        qsizetype fim = pos;
        if (tk.vezes == 1) {
            const int maximo = tk.letra == 'z' ? 3 : 2;
            while (fim < s.size() && fim - pos < maximo && s[fim].isDigit() && s[fim].unicode() < 128)
                ++fim;
        } else {
            fim = pos + largura;
            if (fim > s.size())
                return {};
        }
        if (fim == pos)
            return {};
        int v = 0;
        for (qsizetype i = pos; i < fim; ++i) {
            const char16_t u = s[i].unicode();
            if (u < u'0' || u > u'9')
                return {};
            v = v * 10 + (u - u'0');
        }
        const int lidos = int(fim - pos);
        pos = fim;
        switch (tk.letra) {
        case 'd': dia = v; break;
        case 'm': mes = v; break;
        case 'y': ano = v; temAno = true; anoCurto = lidos <= 2; break;
        case 'h': hora = v; break;
        case 'n': minuto = v; break;
        case 's': segundo = v; break;
        case 'z': ms = v; break;
        }
    }
    if (pos != s.size())
        return {};
    if (temAno && anoCurto)
        ano = anoDeDoisDigitos(ano);
    const QDate d(ano, mes, dia);
    if (!d.isValid() || !QTime::isValid(hora, minuto, segundo, ms))
        return {};
    const int dias = int(kEpoch.daysTo(d));
    if (hora == 0 && minuto == 0 && segundo == 0 && ms == 0)
        return DateDays(dias);   // a date alone, the common case
    const double fracao = double(QTime(hora, minuto, segundo, ms).msecsSinceStartOfDay()) / kMsPerDay;
    return DateDays(dias < 0 ? dias - fracao : dias + fracao);
}

} // namespace

} // namespace orlavo
