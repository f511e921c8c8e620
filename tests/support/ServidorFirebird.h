#pragma once
// A private Firebird server for the tests of one process: the distribution's
// server binary run as an ordinary child process, with its own configuration,
// lock folder and security database in a temporary folder, listening on a free
// loopback port, with a SYSDBA password made for this run only. Nothing of a
// Firebird service the machine may have is used or changed.
//
// Started on first use and stopped when the process ends (also when it dies:
// the server is bound to its parent's life).
#include "db/Connection.h"
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace orlavo::test {

class ServidorFirebird {
public:
    // The process's server, started when first asked for (raises when it
    // cannot start).
    static ServidorFirebird& Instancia();
    // Whether the server package is installed on this machine.
    static bool Disponivel();
    // A loopback port nothing listens on at the moment.
    static int PortaLivre();

    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    QString Host() const { return QStringLiteral("localhost"); }
    int Porta() const { return porta_; }
    QString Senha() const { return senha_; }
    // A folder the server may create database files in.
    QString Pasta() const;

    // Parameters of a database file on this server, SYSDBA with the run's password.
    db::ConnectionParams Params(const QString& arquivo, const QString& charset = QStringLiteral("WIN1254")) const;

    // The CPUs the server is started on (empty, the default: those of this
    // process). Set before the server is first asked for (the benchmarks
    // keep client and server off each other's core).
    static void FixarCpus(std::vector<int> cpus);
    static const std::vector<int>& Cpus();

    // Kills the server at once (as a crash would) and starts it again on the
    // same port and folder.
    void Matar();
    void Iniciar();
    bool Rodando() const { return pid_ > 0; }

private:
    ServidorFirebird();
    void Preparar();
    void EsperarPortaFechada() const;
    // What the server wrote to its log, for the messages of a failed start or stop.
    std::string Registro() const;
    void EscreverConfiguracao() const;
    void Lancar();
    bool Atende() const;

    struct PastaTemporaria;
    std::unique_ptr<PastaTemporaria> pasta_;
    int porta_ = 0;
    QString senha_;
    long pid_ = 0;
    bool iniciado_ = false;
};

} // namespace orlavo::test
