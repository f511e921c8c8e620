// Dates whose local midnight does not exist: in America/Sao_Paulo summer time
// started at 00:00 on 15/10/2017 and on 04/11/2018 (the clocks went to 01:00).
// Written into DATE and TIMESTAMP columns they are those dates at 00:00:00 on
// every engine and in any time zone, read back with their date, and compare,
// sort and locate by date.
#include "DriverCases.h"
#include "db/MemTable.h"

#include <cstdlib>
#include <ctime>

using namespace orlavo;
using namespace orlavo::db;

namespace {

const QDate kInicio2017(2017, 10, 15);
const QDate kInicio2018(2018, 11, 4);

// Sets the process time zone for one test and puts the previous one back.
class Fuso {
public:
    explicit Fuso(const char* zona) : tinha_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~Fuso()
    {
        if (tinha_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }
    Fuso(const Fuso&) = delete;
    Fuso& operator=(const Fuso&) = delete;

private:
    bool tinha_;
    QByteArray antes_;
};

// The two midnights are not local times in America/Sao_Paulo (a test that
// would otherwise pass without the time zone data).
void ConfirmarMeiaNoiteInexistente()
{
    for (const QDate& d : {kInicio2017, kInicio2018}) {
        const QDateTime dt(d, QTime(0, 0));
        ASSERT_FALSE(dt.isValid() && dt.time() == QTime(0, 0)) << d.toString().toStdString();
    }
}

TEST(ValorDataHorarioDeVerao, HoraPuladaGuardaDataEHoraELeProximaHoraLocal)
{
    Fuso fuso("America/Sao_Paulo");
    ConfirmarMeiaNoiteInexistente();
    struct Caso {
        QDate data;
        QTime hora;
        QString texto;
        QDateTime local;
    };
    const Caso casos[] = {
        {kInicio2018, QTime(0, 0), "04/11/2018", QDateTime(kInicio2018, QTime(1, 0))},
        {kInicio2017, QTime(0, 0), "15/10/2017", QDateTime(kInicio2017, QTime(1, 0))},
        {kInicio2018, QTime(0, 30, 15), "04/11/2018 00:30:15", QDateTime(kInicio2018, QTime(1, 0))},
        {kInicio2018, QTime(1, 30), "04/11/2018 01:30:00", QDateTime(kInicio2018, QTime(1, 30))},
        {QDate(2018, 11, 3), QTime(23, 59), "03/11/2018 23:59:00", QDateTime(QDate(2018, 11, 3), QTime(23, 59))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        for (const Value& v : {Value::timestamp(c.data, c.hora), Value(QDateTime(c.data, c.hora)),
                               Value(c.texto).convertedTo(FieldType::DateTime)}) {
            EXPECT_FALSE(v.isNull());
            EXPECT_EQ(v.toDate(), c.data);
            EXPECT_EQ(v.toTime(), c.hora);
            EXPECT_EQ(v.toString(), c.texto);
            EXPECT_TRUE(v.toDateTime().isValid());
            EXPECT_EQ(v.toDateTime(), c.local);
            EXPECT_EQ(v.toDateTime().timeSpec(), Qt::LocalTime);
        }
    }
    // A date is its 00:00:00, also as a timestamp field's value.
    const Value data(kInicio2018);
    const Value campo = data.convertedTo(FieldType::DateTime);
    EXPECT_EQ(campo.toDate(), kInicio2018);
    EXPECT_EQ(campo.toTime(), QTime(0, 0));
    EXPECT_EQ(campo.toString(), "04/11/2018");
    EXPECT_EQ(data.toDateTime(), QDateTime(kInicio2018, QTime(1, 0)));
    EXPECT_EQ(Value("04/11/2018").toDate(), kInicio2018);

    // Ordered by date and time: the day before, the skipped midnight, the
    // first real hour and a later one.
    const Value antes = Value::timestamp(QDate(2018, 11, 3), QTime(23, 30));
    const Value depois = Value::timestamp(kInicio2018, QTime(1, 0));
    EXPECT_LT(Value::compare(antes, campo), 0);
    EXPECT_LT(Value::compare(campo, depois), 0);
    EXPECT_EQ(Value::compare(campo, data), 0);
    EXPECT_EQ(Value::compare(campo, Value("04/11/2018")), 0);
    EXPECT_LT(Value::compare(Value::timestamp(kInicio2018, QTime(0, 30)), depois), 0);
}

// One table per engine: a DATE and a TIMESTAMP column.
class DatasHorarioDeVerao : public test::BothDrivers {
protected:
    void SetUp() override
    {
        BothDrivers::SetUp();
        conn->ExecuteDirect("CREATE TABLE DATAS (ID INTEGER NOT NULL PRIMARY KEY, D DATE, TS TIMESTAMP)");
    }
    // The stored timestamp as the engine writes it.
    QString Gravado(int id)
    {
        Query q(conn.get());
        q.SQL().Add(IsFirebird() ? "SELECT CAST(TS AS VARCHAR(30)) AS T, CAST(D AS VARCHAR(30)) AS DT FROM DATAS WHERE ID = :ID"
                                 : "SELECT datetime(TS) AS T, date(D) AS DT FROM DATAS WHERE ID = :ID");
        q.ParamByName("ID").AsInteger(id);
        q.Open();
        return q.FieldByName("T").AsString().left(19) + " | " + q.FieldByName("DT").AsString();
    }
};

TEST_P(DatasHorarioDeVerao, CorrigidoDataSemMeiaNoiteLocalGravaALeituraNaoPerdeADataNemFicaInvalida)
{
    for (const char* zona : {"America/Sao_Paulo", "Asia/Tokyo"}) {
        SCOPED_TRACE(zona);
        Fuso fuso(zona);
        if (QByteArray(zona) == "America/Sao_Paulo")
            ConfirmarMeiaNoiteInexistente();
        conn->ExecuteDirect("DELETE FROM DATAS");
        int id = 0;
        for (const QDate& d : {kInicio2017, kInicio2018}) {
            // By parameters of a statement...
            Query ins(conn.get());
            ins.SQL().Add("INSERT INTO DATAS (ID, D, TS) VALUES (:ID, :D, :TS)");
            ins.ParamByName("ID").AsInteger(++id);
            ins.ParamByName("D").AsDate(d);
            ins.ParamByName("TS").AsDate(d);
            ins.ExecSQL();
            // ...and by fields of a posted row.
            Query q(conn.get());
            q.SQL().Add("select * from DATAS");
            q.Open();
            q.Append();
            q.FieldByName("ID").AsInteger(++id);
            q.FieldByName("D").AsDate(d);
            q.FieldByName("TS").AsDate(d);
            q.Post();
        }
        const QString esperado[] = {"2017-10-15 00:00:00 | 2017-10-15", "2017-10-15 00:00:00 | 2017-10-15",
                                    "2018-11-04 00:00:00 | 2018-11-04", "2018-11-04 00:00:00 | 2018-11-04"};
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Gravado(i), esperado[i - 1]) << "row " << i;

        Query q(conn.get());
        q.SQL().Add("SELECT * FROM DATAS ORDER BY ID");
        q.Open();
        ASSERT_EQ(q.RecordCount(), 4);
        for (int i = 0; !q.Eof(); q.Next(), ++i) {
            const QDate d = i < 2 ? kInicio2017 : kInicio2018;
            SCOPED_TRACE(i);
            for (const char* coluna : {"D", "TS"}) {
                Field& f = q.FieldByName(coluna);
                EXPECT_FALSE(f.IsNull()) << coluna;
                EXPECT_EQ(f.AsDate(), d) << coluna;
                EXPECT_EQ(f.AsString(), d.toString("dd/MM/yyyy")) << coluna;
                EXPECT_EQ(f.DisplayText(), d.toString("dd/MM/yyyy")) << coluna;
                const QDateTime local = f.AsDateTime();
                EXPECT_TRUE(local.isValid()) << coluna;
                EXPECT_EQ(local.date(), d) << coluna;
            }
            if (QByteArray(zona) == "America/Sao_Paulo") {
                EXPECT_EQ(q.FieldByName("TS").AsDateTime(), QDateTime(d, QTime(1, 0)));
            }
        }

        // A row read and posted again unchanged is found by its key and
        // keeps its 00:00:00.
        q.First();
        q.Edit();
        q.FieldByName("D").AsDate(kInicio2017);
        q.Post();
        EXPECT_EQ(Gravado(1), esperado[0]);
    }
}

TEST_P(DatasHorarioDeVerao, CorrigidoDataSemMeiaNoiteLocalOrdenaELocalizaPelaData)
{
    Fuso fuso("America/Sao_Paulo");
    ConfirmarMeiaNoiteInexistente();
    // Inserted out of order: the day before, the skipped midnight, its first
    // hour, the first skipped midnight.
    struct Linha { int id; QDate data; QTime hora; };
    const Linha linhas[] = {{1, kInicio2018, QTime(1, 30)}, {2, kInicio2018, QTime(0, 0)},
                            {3, QDate(2018, 11, 3), QTime(23, 30)}, {4, kInicio2017, QTime(0, 0)}};
    for (const Linha& l : linhas) {
        Query ins(conn.get());
        ins.SQL().Add("INSERT INTO DATAS (ID, D, TS) VALUES (:ID, :D, :TS)");
        ins.ParamByName("ID").AsInteger(l.id);
        ins.ParamByName("D").AsDate(l.data);
        if (l.hora == QTime(0, 0))
            ins.ParamByName("TS").AsDate(l.data);
        else
            ins.ParamByName("TS").AsDateTime(QDateTime(l.data, l.hora));
        ins.ExecSQL();
    }
    Query q(conn.get());
    q.SQL().Add("SELECT * FROM DATAS");
    q.Open();

    MemTable t;
    t.CopyDataSet(q);
    for (const char* indice : {"TS", "D;TS"}) {
        SCOPED_TRACE(indice);
        t.SetIndexFieldNames(indice);
        QList<int> ordem;
        for (t.First(); !t.Eof(); t.Next()) ordem << t.FieldByName("ID").AsInteger();
        EXPECT_EQ(ordem, QList<int>({4, 3, 2, 1}));
    }
    for (Dataset* ds : std::initializer_list<Dataset*>{&q, &t}) {
        ASSERT_TRUE(ds->Locate("TS", {kInicio2018}));
        EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 2);
        ASSERT_TRUE(ds->Locate("TS", {Value("15/10/2017")}));
        EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 4);
        ASSERT_TRUE(ds->Locate("D;TS", {kInicio2018, QDateTime(kInicio2018, QTime(1, 30))}));
        EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 1);
    }

    // A row appended to the memory table with the skipped midnight takes
    // its place by date.
    t.SetIndexFieldNames("TS");
    t.Append();
    t.FieldByName("ID").AsInteger(5);
    t.FieldByName("TS").AsDate(kInicio2017);
    t.Post();
    QList<int> ordem;
    for (t.First(); !t.Eof(); t.Next()) ordem << t.FieldByName("ID").AsInteger();
    EXPECT_EQ(ordem, QList<int>({4, 5, 3, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Db, DatasHorarioDeVerao, orlavo::test::AllEngines(), orlavo::test::DriverName);

} // namespace
