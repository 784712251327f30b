/*
 * Checks the schema module in four ways: the generated column list of area_rodada, the tables and
 * single rows of a fresh database, and the upgrade done by Schema::apply. A database missing
 * columns and its version mark must reach kVersion without losing rows, and applying twice must
 * change nothing. The demo data file must also load onto the fresh schema.
 */
#include "TestDatabase.h"
#include "db/Schema.h"

#include <QtTest>

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void roundAreaHasItsGeneratedColumns() {
        const QStringList cols = db::Schema::roundAreaColumns();
        // The list leaves out CODIGO and COD_EVENTO, so 196 names plus those two give the table's
        // 198 columns. Round 1 has no 1X2 and round 2 has no 2X3. The set-size check rules out
        // duplicates.
        QCOMPARE(cols.size() + 2, 198);  // with CODIGO and COD_EVENTO
        QVERIFY(cols.contains(QStringLiteral("FIM_20")));
        QVERIFY(cols.contains(QStringLiteral("VENC_ROD1_18X19")));
        QVERIFY(cols.contains(QStringLiteral("PERD_ROD4_19X20")));
        QVERIFY(!cols.contains(QStringLiteral("VENC_ROD1_1X2")));
        QVERIFY(!cols.contains(QStringLiteral("VENC_ROD2_2X3")));
        QCOMPARE(QSet<QString>(cols.begin(), cols.end()).size(), cols.size());
    }

    void freshDatabaseHasEveryTableAndTheSingleRows() {
        TestDatabase tdb;
        const int tables = tdb.scalar(QStringLiteral(
            "select count(*) from information_schema.tables where table_schema = database() "
            "and table_name not in ('vud_schema', 'pontuacao')")).toInt();
        QCOMPARE(tables, 16);
        QCOMPARE(tdb.scalar(QStringLiteral(
                     "select count(*) from information_schema.columns where table_schema = database() "
                     "and table_name = 'area_rodada'")).toInt(), 198);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from organizador")).toInt(), 1);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from CONFIGURACAO")).toInt(), 1);
        // PLACA is limited to 8 characters.
        QCOMPARE(tdb.scalar(QStringLiteral(
                     "select character_maximum_length from information_schema.columns where "
                     "table_schema = database() and table_name='veiculo' and column_name='PLACA'")).toInt(), 8);
    }

    void applyingAgainUpgradesWithoutLosingData() {
        TestDatabase tdb;
        auto& c = tdb.sql();
        c.execute(QStringLiteral("insert into veiculo (PLACA, PILOTO) values ('77', 'Bia')"));
        // An older database: a column and the version mark are missing.
        c.execute(QStringLiteral("alter table veiculo drop column TMP_ALVO"));
        // Emptying vud_schema makes the database look unversioned, so apply must run its upgrade.
        c.execute(QStringLiteral("delete from vud_schema"));
        db::Schema::apply(c);
        db::Schema::apply(c);
        QCOMPARE(tdb.scalar(QStringLiteral("select PILOTO from veiculo where PLACA='77'")).toString(),
                 QStringLiteral("Bia"));
        // The re-added TMP_ALVO is NULL for the old row, and count(TMP_ALVO) skips NULLs, so the
        // sum is 0 + 1.
        QCOMPARE(tdb.scalar(QStringLiteral("select count(TMP_ALVO) + count(*) from veiculo")).toInt(), 1);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from organizador")).toInt(), 1);
        QCOMPARE(db::Schema::installedVersion(c), db::Schema::kVersion);
    }

    /// Categories of an older database get the breakout rule switched off,
    /// so they decide their pairs as before; stored runs get no package.
    void breakoutRuleArrivesOff() {
        TestDatabase tdb;
        auto& c = tdb.sql();
        c.execute(QStringLiteral("alter table categoria drop column QUEBRA"));
        c.execute(QStringLiteral("alter table resultados drop column PACOTE"));
        c.execute(QStringLiteral("insert into categoria (SIGLA, CATEGORIA) values ('HC', 'Handicap')"));
        c.execute(QStringLiteral("insert into resultados (COD_EVENTO, TFINAL) values (1, 7.5)"));
        c.execute(QStringLiteral("delete from vud_schema"));
        // apply must re-add QUEBRA as 'N' on the existing category and PACOTE as NULL on the
        // stored run, without touching TFINAL.
        db::Schema::apply(c);
        QCOMPARE(tdb.scalar(QStringLiteral("select QUEBRA from categoria where SIGLA='HC'")).toString(),
                 QStringLiteral("N"));
        QVERIFY(tdb.scalar(QStringLiteral("select PACOTE from resultados")).isNull());
        QCOMPARE(tdb.scalar(QStringLiteral("select TFINAL from resultados")).toDouble(), 7.5);
    }

    void demoDataLoads() {
        TestDatabase tdb;
        // VUD_SOURCE_DIR must point at the source tree. After loading, organizador still holds
        // exactly one row.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        QVERIFY(tdb.scalar(QStringLiteral("select count(*) from veiculo")).toInt() >= 24);
        QVERIFY(tdb.scalar(QStringLiteral("select count(*) from inscricao where VALIDO='N'")).toInt() > 0);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from organizador")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
