#include "slips/model/DARoLinhasRetorno.h"

#include "platform/Cp1252.h"
#include "slips/model/DARoConferenciaRetorno.h"

#include <QIODevice>

#include <algorithm>

namespace orlavo {

namespace {

// The block a file is read through, and the most lines decoded at a time:
// small enough for the bytes read and the lines decoded from them to be
// still in the core's own cache when the reader takes them.
constexpr qint64 kBloco = 1 << 18;
constexpr qsizetype kLinhasJanela = 256;
// Lines kept behind the one asked for when the window moves on, for the
// readers that look back at a record or two.
constexpr qsizetype kAtras = 8;

const QChar kVazio;

// Reads up to `n` bytes at `pos` into `destino`; the count read.
qint64 LerEm(QIODevice& device, qint64 pos, char* destino, qint64 n)
{
    if (!device.seek(pos))
        return 0;
    qint64 lidos = 0;
    while (lidos < n) {
        const qint64 r = device.read(destino + lidos, n - lidos);
        if (r <= 0)
            break;
        lidos += r;
    }
    return lidos;
}

} // namespace

struct TDARoLinhasRetorno::Janela {
    qsizetype inicio = 0;
    std::vector<QString> linhas;
    QByteArray bytes;
    // The widths some line has: a text of any other width is no line.
    std::vector<int32_t> larguras;
};

TDARoLinhasRetorno::TDARoLinhasRetorno(QStringList linhas) : memoria_(std::make_unique<QStringList>(std::move(linhas)))
{
}

TDARoLinhasRetorno::TDARoLinhasRetorno(std::initializer_list<QString> linhas)
    : memoria_(std::make_unique<QStringList>(linhas))
{
}

TDARoLinhasRetorno::TDARoLinhasRetorno() = default;
TDARoLinhasRetorno::TDARoLinhasRetorno(TDARoLinhasRetorno&&) noexcept = default;
TDARoLinhasRetorno& TDARoLinhasRetorno::operator=(TDARoLinhasRetorno&&) noexcept = default;
TDARoLinhasRetorno::~TDARoLinhasRetorno() = default;

TDARoLinhasRetorno TDARoLinhasRetorno::DoArquivo(QIODevice& device)
{
    // A device that cannot seek back, or one that translates line ends (its
    // positions are not those of the bytes read), is read into memory as it
    // comes.
    if (device.isSequential() || device.isTextModeEnabled())
        return TDARoLinhasRetorno(SemFinalVazio(LoadReturnLines(device)));
    const qint64 base = device.pos();
    // A byte-order mark decodes the file as a whole.
    if (StartsWithByteOrderMark(device.peek(3)))
        return TDARoLinhasRetorno(SemFinalVazio(LoadReturnLines(device.readAll())));

    TDARoLinhasRetorno r;
    r.device_ = &device;
    r.janela_ = std::make_unique<Janela>();
    // Where each line starts and its width; its bytes are read again when
    // the line is asked for.
    const qint64 tamanho = device.size() - base;
    char ultimo = 0;   // the last line's last byte
    SplitDeviceLines(device, kBloco, [&](qint64 inicio, const char* bytes, qsizetype n) {
        if (r.inicio_.empty() && n > 0 && tamanho > 0)
            r.inicio_.reserve(size_t(tamanho / (n + 2) + 1));   // lines of a file share one width
        r.inicio_.push_back(base + inicio);
        r.largura_.push_back(int32_t(n));
        ultimo = n > 0 ? bytes[n - 1] : 0;
    });

    // A first line neither 240 nor 400 wide: the file is re-read as a whole.
    if (!r.largura_.empty() && r.largura_.front() != 240 && r.largura_.front() != 400) {
        device.seek(base);
        return TDARoLinhasRetorno(SemFinalVazio(LoadReturnLines(device.readAll())));
    }

    // A final Ctrl-Z, then the empty lines at the end, are dropped.
    if (!r.largura_.empty() && ultimo == '\x1A')
        --r.largura_.back();
    while (!r.largura_.empty() && r.largura_.back() == 0) {
        r.largura_.pop_back();
        r.inicio_.pop_back();
    }
    for (int32_t w : r.largura_)
        if (std::find(r.janela_->larguras.begin(), r.janela_->larguras.end(), w) == r.janela_->larguras.end())
            r.janela_->larguras.push_back(w);
    return r;
}

qsizetype TDARoLinhasRetorno::tamanho(qsizetype i) const
{
    if (i < 0 || i >= size())
        return 0;
    return memoria_ ? memoria_->at(i).size() : largura_[size_t(i)];
}

QString TDARoLinhasRetorno::at(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    if (memoria_)
        return memoria_->at(i);
    const Janela& j = *janela_;
    if (i < j.inicio || i >= j.inicio + qsizetype(j.linhas.size()))
        Carregar(i);
    return j.linhas[size_t(i - j.inicio)];
}

void TDARoLinhasRetorno::Carregar(qsizetype i) const
{
    Janela& j = *janela_;
    const qsizetype n = size();
    const qsizetype inicio = std::max<qsizetype>(0, i - kAtras);
    qsizetype fim = i + 1;
    while (fim < n && fim - inicio < kLinhasJanela && inicio_[size_t(fim)] + largura_[size_t(fim)] - inicio_[size_t(inicio)] <= kBloco)
        ++fim;

    // Lines already decoded stay as they are (the same text buffer), moved
    // to the front; the others' buffers are reused for the new lines.
    qsizetype mantidas = 0;
    const qsizetype antigoFim = j.inicio + qsizetype(j.linhas.size());
    if (inicio >= j.inicio && inicio < antigoFim) {
        std::rotate(j.linhas.begin(), j.linhas.begin() + (inicio - j.inicio), j.linhas.end());
        mantidas = std::min(antigoFim, fim) - inicio;
    }
    j.linhas.resize(size_t(fim - inicio));
    j.inicio = inicio;
    if (mantidas >= fim - inicio)
        return;

    const qsizetype de = inicio + mantidas;
    const qint64 desde = inicio_[size_t(de)];
    const qint64 bytes = inicio_[size_t(fim - 1)] + largura_[size_t(fim - 1)] - desde;
    j.bytes.resize(bytes);
    const qint64 lidos = LerEm(*device_, desde, j.bytes.data(), bytes);
    for (qsizetype k = de; k < fim; ++k) {
        QString& linha = j.linhas[size_t(k - inicio)];
        const qint64 off = inicio_[size_t(k)] - desde;
        const qint64 w = std::clamp<qint64>(lidos - off, 0, largura_[size_t(k)]);
        if (w == 0) {
            linha = QString(&kVazio, 0);   // empty, not null, as a line cut from a text
            continue;
        }
        if (!linha.isDetached() || linha.capacity() < w)
            linha = QString(w, Qt::Uninitialized);
        else
            linha.resize(w);
        WidenCp1252(j.bytes.constData() + off, w, reinterpret_cast<char16_t*>(linha.data()));
    }
}

qsizetype TDARoLinhasRetorno::IndiceDoBuffer(const QChar* dados, qsizetype dica) const
{
    const auto e = [&](qsizetype i) {
        if (i < 0 || i >= size())
            return false;
        if (memoria_)
            return memoria_->at(i).constData() == dados;
        const Janela& j = *janela_;
        return i >= j.inicio && i < j.inicio + qsizetype(j.linhas.size()) &&
               j.linhas[size_t(i - j.inicio)].constData() == dados;
    };
    if (e(dica + 1))
        return dica + 1;
    if (e(dica))
        return dica;
    if (!memoria_) {
        const Janela& j = *janela_;
        for (qsizetype k = 0; k < qsizetype(j.linhas.size()); ++k)
            if (j.linhas[size_t(k)].constData() == dados)
                return j.inicio + k;
        return -1;
    }
    // Lines in memory: looked up by buffer (the last line holding it).
    if (!porBuffer_) {
        porBuffer_ = std::make_unique<std::vector<std::pair<const QChar*, qsizetype>>>();
        porBuffer_->reserve(size_t(memoria_->size()));
        for (qsizetype i = 0; i < memoria_->size(); ++i)
            porBuffer_->push_back({memoria_->at(i).constData(), i});
        std::stable_sort(porBuffer_->begin(), porBuffer_->end(),
                         [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    }
    const auto it = std::upper_bound(porBuffer_->begin(), porBuffer_->end(), dados,
                                     [](const QChar* d, const auto& p) { return std::less<>()(d, p.first); });
    if (it == porBuffer_->begin() || std::prev(it)->first != dados)
        return -1;
    return std::prev(it)->second;
}

qsizetype TDARoLinhasRetorno::IndiceDoTexto(const QString& linha, qsizetype dica) const
{
    if (dica >= 0 && dica < size() && tamanho(dica) == linha.size() && at(dica) == linha)
        return dica;
    if (memoria_)
        return memoria_->indexOf(linha);
    const std::vector<int32_t>& w = janela_->larguras;
    if (std::find(w.begin(), w.end(), linha.size()) == w.end())
        return -1;
    for (qsizetype i = 0; i < size(); ++i)
        if (largura_[size_t(i)] == linha.size() && at(i) == linha)
            return i;
    return -1;
}

} // namespace orlavo
