#pragma once
// Embedded Firebird databases of the benchmarks.
#include <QFile>
#include <QString>
#include <firebird/Interface.h>
#include <ibase.h>

namespace orlavo::bench {

// A copy of a database file whose writes are not forced to disk at every
// commit (the database's own setting, as gfix -write async sets it).
inline QString CopiaSemEscritaForcada(const QString& modelo, const QString& destino)
{
    QFile::copy(modelo, destino);
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertInt(&st, isc_dpb_force_write, 0);
    dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
    IProvider* prov = master->getDispatcher();
    IAttachment* att = prov->attachDatabase(&st, destino.toUtf8().constData(), dpb->getBufferLength(&st),
                                            dpb->getBuffer(&st));
    att->detach(&st);
    prov->release();
    dpb->dispose();
    st.dispose();
    return destino;
}

} // namespace orlavo::bench
