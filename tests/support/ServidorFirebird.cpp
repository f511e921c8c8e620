/*
 * Runs a throwaway Firebird server as a child process. Creating the single instance fills a
 * temporary folder that acts as the server's root, picks a port and password, writes the
 * configuration and has isql-fb make the security database; after that the start step forks the
 * server and polls until it accepts the password. The child's process id is the shared state:
 * positive while a child is held and zero once it has been reaped, and starting, killing and
 * destruction test it first. Folder and password outlive a kill, so a restart serves the same
 * databases.
 */
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <firebird/Interface.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orlavo::test {

namespace {

const char* const kServidor = "/usr/sbin/firebird";
const char* const kIsql = "/usr/bin/isql-fb";
const char* const kInstalacao = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

} // namespace

// Binding with port 0 lets the kernel choose, and getsockname reads the choice back. The port is
// given up again on return, so another program can take it before the server binds; Iniciar allows
// for that by trying again.
int ServidorFirebird::PortaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (s >= 0) ::close(s);
        throw std::runtime_error("no free loopback port for the Firebird server");
    }
    const int porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

namespace {

// True means that some program accepts connections there, not that it is our server; Atende makes
// that distinction.
bool portaAberta(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

QString senhaAleatoria()
{
    // Letters and digits only, since Preparar puts the password inside a quoted SQL string, where
    // a quote mark would end it early.
    static const char letras[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    // The array holds 56 characters and a terminating NUL, so sizeof is 57 and bounded(56) gives
    // indexes 0 to 55, never the NUL.
    for (int i = 0; i < 20; ++i)
        s += QChar(letras[QRandomGenerator::system()->bounded(int(sizeof letras - 1))]);
    return s;
}

} // namespace

// QTemporaryDir deletes the folder when it is destroyed. As a member of the server object it goes
// after the destructor's body, by which time the child has been stopped.
struct ServidorFirebird::PastaTemporaria {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/orlavo-fbsrv-XXXXXX")};
    QString Caminho(const QString& nome) const { return dir.filePath(nome); }
};

// Both programs are needed: without isql-fb, Preparar could not make the security database.
bool ServidorFirebird::Disponivel()
{
    return QFileInfo(QString::fromLatin1(kServidor)).isExecutable() &&
           QFileInfo(QString::fromLatin1(kIsql)).isExecutable();
}

ServidorFirebird& ServidorFirebird::Instancia()
{
    static std::unique_ptr<ServidorFirebird> servidor;
    if (!servidor) {
        servidor.reset(new ServidorFirebird());
        servidor->Iniciar();
    }
    return *servidor;
}

// Prepares files but starts no process; Instancia calls Iniciar afterwards.
ServidorFirebird::ServidorFirebird() : pasta_(std::make_unique<PastaTemporaria>())
{
    if (!Disponivel())
        throw std::runtime_error("the Firebird server package (firebird3.0-server) is not installed");
    if (!pasta_->dir.isValid())
        throw std::runtime_error("cannot create the Firebird server's folder");
    Preparar();
}

ServidorFirebird::~ServidorFirebird()
{
    if (pid_ <= 0) return;
    ::kill(pid_t(pid_), SIGTERM);
    // Allows 100 waits of 50 ms, about 5 seconds, for an orderly shutdown before SIGKILL. A
    // nonzero waitpid means the child was reaped or is no longer ours to wait for, so either way
    // there is nothing left to stop.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_t(pid_), nullptr, WNOHANG) != 0) { pid_ = 0; return; }
        QThread::msleep(50);
    }
    ::kill(pid_t(pid_), SIGKILL);
    ::waitpid(pid_t(pid_), nullptr, 0);
    pid_ = 0;
}

QString ServidorFirebird::Pasta() const { return pasta_->Caminho(QStringLiteral("bancos")); }

// Once a start has succeeded the port no longer changes, so parameters taken after that stay valid
// across Matar and Iniciar.
db::ConnectionParams ServidorFirebird::Params(const QString& arquivo, const QString& charset) const
{
    db::ConnectionParams p;
    p.HostName = Host();
    p.Port = porta_;
    p.Database = arquivo;
    p.CharSet = charset;
    p.User = QStringLiteral("SYSDBA");
    p.Password = senha_;
    return p;
}

// Must run again whenever porta_ changes and before Lancar, because the server learns its port
// from this file.
void ServidorFirebird::EscreverConfiguracao() const
{
    const QString seguranca = pasta_->Caminho(QStringLiteral("security3.fdb"));
    QFile conf(pasta_->Caminho(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the Firebird server's configuration");
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n"
                              "WireCrypt = Enabled\n")
                   .arg(porta_)
                   .arg(seguranca)
                   .toUtf8());
    conf.close();
}

void ServidorFirebird::Preparar()
{
    const QString inst = QString::fromLatin1(kInstalacao);
    for (const char* nome : {"plugins", "UDF", "lib", "firebird.msg", "plugins.conf"})
        QFile::link(inst + '/' + QLatin1String(nome), pasta_->Caminho(QLatin1String(nome)));
    // The character sets module is looked for in a folder of the server's
    // own: a linked folder leaves every character set but UTF8 undefined.
    QDir(pasta_->dir.path()).mkpath(QStringLiteral("intl"));
    for (const char* nome : {"libfbintl.so", "fbintl.conf"})
        QFile::copy(inst + QStringLiteral("/intl/") + QLatin1String(nome),
                    pasta_->Caminho(QStringLiteral("intl/")) + QLatin1String(nome));
    QDir(pasta_->dir.path()).mkpath(QStringLiteral("lock"));
    QDir(pasta_->dir.path()).mkpath(QStringLiteral("tmp"));
    QDir(pasta_->dir.path()).mkpath(QStringLiteral("bancos"));

    // Port and configuration come before isql-fb runs, as it works under this same folder and
    // configuration.
    porta_ = PortaLivre();
    senha_ = senhaAleatoria();
    const QString seguranca = pasta_->Caminho(QStringLiteral("security3.fdb"));
    EscreverConfiguracao();

    // The security database and SYSDBA, made with the utilities in embedded
    // mode under this folder's configuration. The password goes through the
    // utility's input, never its command line.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), pasta_->dir.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), pasta_->Caminho(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), pasta_->Caminho(QStringLiteral("tmp")));
    isql.setProcessEnvironment(env);
    // Error text joins the normal output, so the exception below can carry it.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QString::fromLatin1(kIsql), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!isql.waitForStarted(30000))
        throw std::runtime_error("isql-fb did not start");
    isql.write(QStringLiteral("create database '%1';\n"
                              "create user SYSDBA password '%2' using plugin Srp;\n"
                              "commit;\nexit;\n")
                   .arg(seguranca, senha_)
                   .toUtf8());
    // The end of input lets isql-fb finish instead of waiting for more statements.
    isql.closeWriteChannel();
    isql.waitForFinished(120000);
    const QByteArray saida = isql.readAll();
    if (isql.exitCode() != 0 || !QFileInfo::exists(seguranca))
        throw std::runtime_error("could not create the Firebird server's security database: " + saida.toStdString());
}

namespace {
// A function-local static exists from its first use, so the CPUs can be set even from another
// file's static initialiser.
std::vector<int>& cpusDoServidor()
{
    static std::vector<int> cpus;
    return cpus;
}
} // namespace

void ServidorFirebird::FixarCpus(std::vector<int> cpus) { cpusDoServidor() = std::move(cpus); }
const std::vector<int>& ServidorFirebird::Cpus() { return cpusDoServidor(); }

void ServidorFirebird::Lancar()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Numbers outside 0 to CPU_SETSIZE - 1 are passed over: {2, -1} leaves just CPU 2. If none
    // remain, fixar is false and the child inherits this process's CPUs.
    for (int c : cpusDoServidor())
        if (c >= 0 && c < CPU_SETSIZE) CPU_SET(c, &cpus);
    const bool fixar = CPU_COUNT(&cpus) > 0;
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a child of a threaded process are made.
    std::vector<QByteArray> ambiente;
    // Inherited FIREBIRD variables are dropped first, so the server cannot see a second value that
    // points to another installation.
    for (const QString& v : QProcessEnvironment::systemEnvironment().toStringList())
        if (!v.startsWith(QLatin1String("FIREBIRD")))
            ambiente.push_back(v.toLocal8Bit());
    ambiente.push_back("FIREBIRD=" + pasta_->dir.path().toLocal8Bit());
    ambiente.push_back("FIREBIRD_LOCK=" + pasta_->Caminho(QStringLiteral("lock")).toLocal8Bit());
    ambiente.push_back("FIREBIRD_TMP=" + pasta_->Caminho(QStringLiteral("tmp")).toLocal8Bit());
    std::vector<char*> envp;
    // The pointers lead into the byte arrays of ambiente, which must not be changed or resized
    // from here until the fork.
    for (QByteArray& v : ambiente) envp.push_back(v.data());
    envp.push_back(nullptr);
    const QByteArray log = pasta_->Caminho(QStringLiteral("server.log")).toLocal8Bit();
    char* argv[] = {const_cast<char*>(kServidor), nullptr};
    const pid_t pai = ::getpid();

    // The death signal requested in the child follows the thread that forks, so that thread must
    // last as long as the server is needed.
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start the Firebird server");
    if (pid == 0) {
        // The server ends with the test process, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; the changed parent id
        // reveals this. _exit leaves out the exit handlers and static destructors copied from the
        // test process.
        if (::getppid() != pai) ::_exit(127);
        const int in = ::open("/dev/null", O_RDONLY);
        // Appending keeps the output of earlier starts, so Registro returns the log of all of
        // them.
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in >= 0) ::dup2(in, 0);
        if (out >= 0) { ::dup2(out, 1); ::dup2(out, 2); }
        if (fixar) ::sched_setaffinity(0, sizeof cpus, &cpus);
        ::execve(kServidor, argv, envp.data());
        ::_exit(127);
    }
    pid_ = pid;
}

bool ServidorFirebird::Atende() const
{
    // The port being open is not enough: another program may hold it (our
    // server then fails to bind and ends), or the server may not serve yet.
    // Ours answers the service manager with this run's SYSDBA password.
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    // Gives, for port 31234, "localhost/31234:service_mgr".
    const std::string servico = QStringLiteral("%1/%2:service_mgr").arg(Host()).arg(porta_).toStdString();
    const std::string senha = senha_.toStdString();
    for (int i = 0; i < 1200; ++i) {
        // waitpid returns 0 while the child lives. Any other result ends the wait at once, instead
        // of using up the 1200 rounds of 25 ms, about 30 seconds plus the time spent on attach
        // attempts.
        if (pid_ <= 0 || ::waitpid(pid_t(pid_), nullptr, WNOHANG) != 0) return false;
        if (portaAberta(porta_)) {
            IStatus* st = master->getStatus();
            CheckStatusWrapper w(st);
            IXpbBuilder* spb = master->getUtilInterface()->getXpbBuilder(&w, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            spb->insertString(&w, isc_spb_user_name, "SYSDBA");
            spb->insertString(&w, isc_spb_password, senha.c_str());
            IProvider* prov = master->getDispatcher();
            IService* svc = prov->attachServiceManager(&w, servico.c_str(), spb->getBufferLength(&w),
                                                       spb->getBuffer(&w));
            // This wrapper stores errors rather than throwing them, so a refused login shows up in
            // the state and leads to another round.
            const bool ok = svc && !(w.getState() & IStatus::STATE_ERRORS);
            if (svc) svc->detach(&w);
            // Builder, provider and status are obtained anew in each round and must be given back
            // in each, whether or not the attach worked.
            spb->dispose();
            prov->release();
            st->dispose();
            if (ok) return true;
        }
        QThread::msleep(25);
    }
    return false;
}

void ServidorFirebird::Iniciar()
{
    if (pid_ > 0) return;
    // On a restart the server keeps its port (connections hold it); the
    // first start may move to another free port when the chosen one turns
    // out to be taken.
    const int tentativas = iniciado_ ? 1 : 5;
    for (int t = 0; t < tentativas; ++t) {
        // The first attempt uses the port and configuration already in place. Later ones need both
        // renewed, since a new port without a new file would leave the server on the old one.
        if (t > 0) {
            porta_ = PortaLivre();
            EscreverConfiguracao();
        }
        Lancar();
        if (Atende()) {
            iniciado_ = true;
            return;
        }
        ::kill(pid_t(pid_), SIGKILL);
        ::waitpid(pid_t(pid_), nullptr, 0);
        pid_ = 0;
    }
    throw std::runtime_error("the Firebird server did not start: " + Registro());
}

// Leaves the folder and its databases as the kill left them, so a test can call Iniciar and look
// at what survived. Does nothing when no server is held.
void ServidorFirebird::Matar()
{
    if (pid_ <= 0) return;
    ::kill(pid_t(pid_), SIGKILL);
    ::waitpid(pid_t(pid_), nullptr, 0);
    pid_ = 0;
    // A restart has a single attempt on this same port, so the port must be free before this
    // returns.
    EsperarPortaFechada();
}

void ServidorFirebird::EsperarPortaFechada() const
{
    // Ends as soon as nothing listens on the port; the bound only catches a
    // server that does not go.
    for (int i = 0; i < 1200; ++i) {
        if (!portaAberta(porta_)) return;
        QThread::msleep(25);
    }
    throw std::runtime_error("the Firebird server did not stop: " + Registro());
}

// A log that cannot be opened gives an empty string, so the caller's own message still goes out.
std::string ServidorFirebird::Registro() const
{
    QFile f(pasta_->Caminho(QStringLiteral("server.log")));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

} // namespace orlavo::test
