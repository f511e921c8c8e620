#pragma once
// One statement of the collection routines prepared once and run with new
// values each time (positional parameters :Par0, :Par1, ...).
#include "db/Query.h"

#include <vector>

namespace orlavo::cobranca {

class Comando {
public:
    Comando(db::Connection& c, const char* sql) : q_(&c) { q_.SQL().Add(QString::fromUtf8(sql)); }
    db::Query& Abrir(const std::vector<db::Value>& valores)
    {
        q_.Close();
        Ligar(valores);
        q_.Open();
        return q_;
    }
    void Executar(const std::vector<db::Value>& valores)
    {
        q_.Close();
        Ligar(valores);
        q_.ExecSQL();
    }
    bool Existe(const std::vector<db::Value>& valores) { return !Abrir(valores).IsEmpty(); }

private:
    void Ligar(const std::vector<db::Value>& valores)
    {
        for (size_t i = 0; i < valores.size(); ++i)
            q_.Params(int(i)).SetValue(valores[i]);
    }
    db::Query q_;
};

} // namespace orlavo::cobranca
