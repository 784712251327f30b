#pragma once

#include "DemoStation.h"
#include "TestDatabase.h"
#include "app/uDM.h"

#include <QStringList>
#include <memory>

inline constexpr int kParent = 1;
inline constexpr int kKnockout = 2;

/// One database for a whole test class, set back by `reset` before each test.
/// A championship with one event, a qualifying category and its knockout
/// category, and 32 vehicles; vehicle n is the n-th fastest when it qualifies.
struct Field {
    TestDatabase tdb;
    std::unique_ptr<DM> dm;

    /// Back to no runs, no entries, no bracket, and the given quantity.
    void reset(int quantity = 32) {
        for (const char* table : {"resultados", "inscricao", "mata_mata", "mata_mata_class"})
            tdb.sql().execute(QString("delete from %1").arg(QLatin1String(table)));
        tdb.sql().execute("update categoria set MATA_MATA='S', MATA_MATA_QUANT=:q, MATA_MATA_TOTAL_VEIC=0 "
                          "where CODIGO=2",
                          {{"q", quantity}});
    }

    explicit Field(int quantity = 32) {
        db::Connection& c = tdb.sql();
        c.execute("insert into campeonato (CODIGO, CAMPEONATO) values (1, 'Copa Teste')");
        c.execute("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO) values "
                  "(1, 'Etapa 1', '2026-05-02', 'Autódromo', 1), (2, 'Etapa 2', '2026-06-06', 'Autódromo', 1)");
        c.execute("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA) values "
                  "(1, 'Q', 'Classificatória', 1, 'N')");
        c.execute("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, CATEG_PAI, "
                  "MATA_MATA_QUANT) values (2, 'MM', 'Mata-Mata', 1, 'S', 1, :q)",
                  {{"q", quantity}});
        for (int v = 1; v <= 32; ++v)
            c.execute("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values "
                      "(:v, :p, 1, :car, :pilot)",
                      {{"v", v}, {"p", QString::number(100 + v)}, {"car", QString("Carro %1").arg(v)},
                       {"pilot", QString("Piloto %1 Sobrenome").arg(v)}});
        dm = std::make_unique<DM>(tdb.settings());
        openEvent(*dm, 1, 1);
    }

    void run(int vehicle, double total, const QString& status = "Valido", const QString& heat = "1",
             int event = 1, int category = kParent) {
        tdb.sql().execute("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, TFINAL) "
                          "values (:e, :v, :c, :s, :b, :t)",
                          {{"e", event}, {"v", vehicle}, {"c", category}, {"s", status}, {"b", heat}, {"t", total}});
    }
    /// Vehicles 1..n qualify in that order.
    void qualify(int n) {
        for (int v = 1; v <= n; ++v) run(v, 7.0 + v / 100.0);
    }
    /// The start line's decision of a race.
    void decide(int round, int race, int winner, const QString& extra = {}) {
        tdb.sql().execute("update mata_mata set CD_GANHOU=:w, DATA=curdate()" + extra +
                              " where CD_EVENTO=1 and CD_CATEGORIA=2 and ROUND=:r and RACE=:k",
                          {{"w", winner}, {"r", round}, {"k", race}});
    }
    /// The stored races: "round.race:v1-v2", then "/w<winner>", "/WO1", "/WO2" where set.
    QString races() {
        const db::ResultSet r = tdb.sql().execute(
            "select ROUND, RACE, coalesce(CD_VEICULO1,0), coalesce(CD_VEICULO2,0), coalesce(CD_GANHOU,0), WO1, WO2 "
            "from mata_mata where CD_EVENTO=1 and CD_CATEGORIA=2 order by ROUND, RACE");
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            const QVariantList& x = r.row(i);
            QString s = QString("%1.%2:%3-%4").arg(x[0].toInt()).arg(x[1].toInt()).arg(x[2].toInt()).arg(x[3].toInt());
            if (x[4].toInt() > 0) s += QString("/w%1").arg(x[4].toInt());
            if (x[5].toString() == "S") s += "/WO1";
            if (x[6].toString() == "S") s += "/WO2";
            out << s;
        }
        return out.join(u' ');
    }
    /// Stored final positions: "position:vehicle", in position and storage order.
    QString positions() {
        const db::ResultSet r = tdb.sql().execute(
            "select POSICAO, CD_VEICULO from mata_mata_class where CD_EVENTO=1 and CD_CATEGORIA=2 "
            "order by POSICAO, CODIGO");
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QString("%1:%2").arg(r.row(i).at(0).toInt()).arg(r.row(i).at(1).toInt());
        return out.join(u' ');
    }
};

