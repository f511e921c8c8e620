#include "slips/model/DARoLinhasRetorno.h"

#include "platform/Cp1252.h"
#include "slips/model/DARoConferenciaRetorno.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace orlavo {

namespace {

// The most lines decoded at a time, and the most bytes they span: few
// enough for the lines decoded to be still in the core's own cache when the
// reader takes them.
constexpr qint64 kBloco = 1 << 18;
constexpr qsizetype kLinhasJanela = 256;
// Lines kept behind the one asked for when the window moves on, for the
// readers that look back at a record or two.
constexpr qsizetype kAtras = 8;
// The mapped bytes behind the reader are given back to the system this many
// at a time (a large file is never resident whole), keeping the last
// kMargem of them for a reader that looks back.
constexpr qint64 kSoltar = qint64(2) << 20;
constexpr qint64 kMargem = qint64(1) << 20;

const QChar kVazio;

// File systems whose files are not mapped: another workstation may shorten
// a file on a share while it is read, and a mapping would then fault.
bool SistemaDeRede(int fd)
{
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:        // NFS
    case 0x517B:        // SMB
    case 0xFF534D42:    // CIFS
    case 0xFE534D42:    // SMB2
    case 0x65735546:    // FUSE
    case 0x01021997:    // 9P
    case 0x00C36400:    // Ceph
    case 0x73757245:    // Coda
    case 0x5346414F:    // AFS
        return true;
    default:
        return false;
    }
}

// The lines of `n` bytes cut at CR LF, LF or CR as SplitLines cuts them (a
// final line end starts no other line): `linha` gets each line's offset
// and width.
template <class F>
void CortarLinhas(const char* b, qint64 n, F&& linha)
{
    const char* p = b;
    const char* const fim = b + n;
    const char* cr = nullptr;   // the next CR, looked for again only once passed
    while (p < fim) {
        if (cr != fim && (!cr || cr < p)) {
            cr = static_cast<const char*>(std::memchr(p, '\r', size_t(fim - p)));
            if (!cr)
                cr = fim;
        }
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(cr - p)));
        const char* q = lf ? lf : cr;
        linha(qint64(p - b), qsizetype(q - p));
        if (q == fim)
            break;
        p = q + 1;
        if (*q == '\r' && p < fim && *p == '\n')
            ++p;
    }
}

} // namespace

// The bytes of a device from its position to its end, read once: a local
// file mapped, a buffer's bytes shared, any other device read whole.
struct TDARoLinhasRetorno::Bytes {
    const char* dados = nullptr;
    qint64 tamanho = 0;
    QByteArray guardados;     // the bytes when held in memory
    char* mapa = nullptr;     // the mapping of the whole file, when mapped
    size_t tamanhoMapa = 0;
    qint64 inicioDados = 0;   // where the bytes start in the mapping
    qint64 soltos = 0;        // the mapping's bytes given back since the reader last went back

    Bytes() = default;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    ~Bytes()
    {
        if (mapa)
            munmap(mapa, tamanhoMapa);
    }

    static std::unique_ptr<Bytes> Ler(QIODevice& device);
    bool Mapear(int fd, qint64 base);
    // The mapped pages before offset `ate` of the bytes, less a margin, given
    // back once there are kSoltar of them: read again, they come back from
    // the file cache.
    void SoltarAte(qint64 ate)
    {
        if (!mapa)
            return;
        static const qint64 pagina = sysconf(_SC_PAGESIZE);
        const qint64 limite = std::max<qint64>(0, (inicioDados + ate - kMargem) / pagina * pagina);
        // A reader gone back (the reading after the pass that found the
        // lines): the pages from there on come back as it reads on.
        if (limite < soltos)
            soltos = limite;
        if (limite - soltos < kSoltar)
            return;
        madvise(mapa + soltos, size_t(limite - soltos), MADV_DONTNEED);
        soltos = limite;
    }
};

bool TDARoLinhasRetorno::Bytes::Mapear(int fd, qint64 base)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || SistemaDeRede(fd))
        return false;
    if (st.st_size <= base)
        return true;   // nothing after the position
    void* m = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (m == MAP_FAILED)
        return false;
    mapa = static_cast<char*>(m);
    tamanhoMapa = size_t(st.st_size);
    inicioDados = base;
    dados = mapa + base;
    tamanho = st.st_size - base;
    return true;
}

std::unique_ptr<TDARoLinhasRetorno::Bytes> TDARoLinhasRetorno::Bytes::Ler(QIODevice& device)
{
    auto b = std::make_unique<Bytes>();
    const qint64 base = device.pos();
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        // The buffer's own bytes, shared: a later change to the buffer is
        // made on a copy of its own.
        b->guardados = buffer->data();
        b->dados = b->guardados.constData() + std::min<qint64>(base, b->guardados.size());
        b->tamanho = std::max<qint64>(0, b->guardados.size() - base);
        device.seek(device.size());
        return b;
    }
    if (auto* arquivo = qobject_cast<QFileDevice*>(&device); arquivo && arquivo->handle() >= 0 && b->Mapear(arquivo->handle(), base)) {
        device.seek(device.size());
        return b;
    }
    b->guardados = device.readAll();
    b->dados = b->guardados.constData();
    b->tamanho = b->guardados.size();
    return b;
}

struct TDARoLinhasRetorno::Janela {
    qsizetype inicio = 0;
    std::vector<QString> linhas;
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

    std::unique_ptr<Bytes> bytes = Bytes::Ler(device);
    const char* const dados = bytes->dados;
    const qint64 tamanho = bytes->tamanho;
    // The bytes as a whole, not copied, for the readings that decode them so.
    const auto inteiros = [&] { return QByteArray::fromRawData(dados, tamanho); };
    // A byte-order mark decodes the file as a whole.
    if (StartsWithByteOrderMark(QByteArray::fromRawData(dados, std::min<qint64>(tamanho, 3))))
        return TDARoLinhasRetorno(SemFinalVazio(LoadReturnLines(inteiros())));

    TDARoLinhasRetorno r;
    r.tamanhoDados_ = tamanho;
    // Where each line starts and its width; its bytes are decoded where they
    // are when the line is asked for.
    CortarLinhas(dados, tamanho, [&](qint64 inicio, qsizetype n) {
        r.Acrescentar(inicio, n);
        bytes->SoltarAte(inicio);
    });

    // A first line neither 240 nor 400 wide: the file is read as a whole.
    if (r.quantas_ > 0 && r.Largura(0) != 240 && r.Largura(0) != 400)
        return TDARoLinhasRetorno(SemFinalVazio(LoadReturnLines(inteiros())));

    // A final Ctrl-Z, then the empty lines at the end, are dropped.
    if (r.quantas_ > 0) {
        const qsizetype u = r.quantas_ - 1;
        const qsizetype w = r.Largura(u);
        if (w > 0 && dados[r.Inicio(u) + w - 1] == '\x1A') {
            if (r.uniforme_)
                r.larguraUltima_ = w - 1;
            else
                --r.largura_.back();
        }
    }
    while (r.quantas_ > 0 && r.Largura(r.quantas_ - 1) == 0)
        r.RemoverUltima();
    r.janela_ = std::make_unique<Janela>();
    const auto largura = [&](qsizetype w) {
        if (std::find(r.janela_->larguras.begin(), r.janela_->larguras.end(), int32_t(w)) == r.janela_->larguras.end())
            r.janela_->larguras.push_back(int32_t(w));
    };
    if (r.uniforme_) {
        if (r.quantas_ > 1)
            largura(r.larguraComum_);
        if (r.quantas_ > 0)
            largura(r.larguraUltima_);
    } else {
        for (int32_t w : r.largura_)
            largura(w);
    }
    r.bytes_ = std::move(bytes);
    return r;
}

void TDARoLinhasRetorno::Acrescentar(qint64 inicio, qsizetype n)
{
    if (uniforme_) {
        const qsizetype k = quantas_;
        if (k == 0) {
            larguraComum_ = larguraUltima_ = n;
            ++quantas_;
            return;
        }
        if (k == 1)
            passo_ = inicio;
        // Every line so far as wide as the first, this one where the step
        // puts it: a line of another width is taken as the last one until
        // another line follows it.
        if (larguraUltima_ == larguraComum_ && inicio == qint64(k) * passo_) {
            larguraUltima_ = n;
            ++quantas_;
            return;
        }
        GuardarCadaLinha();
    }
    inicio_.push_back(inicio);
    largura_.push_back(int32_t(n));
    ++quantas_;
}

void TDARoLinhasRetorno::GuardarCadaLinha()
{
    // The lines so far, of the shared width; the rest of the file is
    // likely to be as wide.
    const qsizetype w = std::max<qsizetype>(larguraComum_, 1);
    const size_t previstas = size_t(std::max<qint64>(quantas_, tamanhoDados_ / (w + 2) + 1));
    inicio_.reserve(previstas);
    largura_.reserve(previstas);
    for (qsizetype i = 0; i < quantas_; ++i) {
        inicio_.push_back(Inicio(i));
        largura_.push_back(int32_t(Largura(i)));
    }
    uniforme_ = false;
}

void TDARoLinhasRetorno::RemoverUltima()
{
    --quantas_;
    if (!uniforme_) {
        inicio_.pop_back();
        largura_.pop_back();
    } else {
        // The lines before the last one are all of the shared width.
        larguraUltima_ = larguraComum_;
    }
}

qsizetype TDARoLinhasRetorno::tamanho(qsizetype i) const
{
    if (i < 0 || i >= size())
        return 0;
    return memoria_ ? memoria_->at(i).size() : Largura(i);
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
    const qint64 primeiro = Inicio(inicio);
    while (fim < n && fim - inicio < kLinhasJanela && Inicio(fim) + Largura(fim) - primeiro <= kBloco)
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
    const char* const dados = bytes_->dados;
    for (qsizetype k = de; k < fim; ++k) {
        QString& linha = j.linhas[size_t(k - inicio)];
        const qsizetype w = Largura(k);
        if (w == 0) {
            linha = QString(&kVazio, 0);   // empty, not null, as a line cut from a text
            continue;
        }
        if (!linha.isDetached() || linha.capacity() < w)
            linha = QString(w, Qt::Uninitialized);
        else
            linha.resize(w);
        WidenCp1252(dados + Inicio(k), w, reinterpret_cast<char16_t*>(linha.data()));
    }
    bytes_->SoltarAte(primeiro);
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
        if (Largura(i) == linha.size() && at(i) == linha)
            return i;
    return -1;
}

} // namespace orlavo
