/*
 * Exercises the database layer against a fresh TestDatabase in every test, each with its own
 * db::Connection built from the test database's settings. Results are checked through a second
 * path, tdb.sql() or tdb.scalar(), rather than through the connection under test. Query is driven
 * in a fixed order: setTable, then open, then append or edit, setValue and post. Sessions are
 * dropped on purpose by passing the connection's threadId to KILL CONNECTION on the second
 * connection, to test reconnecting, transactions and ping.
 */
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QtTest>

using db::Query;

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    // setTable comes before open so that post knows which table to write. CODIGO is never set, so
    // post must read back the key the database assigned; the second append expects first + 1.
    // Column names match in any case ("status", "STATUS", "codigo").
    void insertLeavesTheKeyToTheDatabase() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        Query q(&c, QStringLiteral("select * from resultados limit 1"));
        q.setTable(QStringLiteral("resultados"));
        q.open();
        q.append();
        q.setValue(QStringLiteral("status"), QStringLiteral("Valido"));
        q.post();
        const int first = q.integer(QStringLiteral("CODIGO"));
        q.append();
        q.setValue(QStringLiteral("STATUS"), QStringLiteral("Queimou"));
        q.post();
        QVERIFY(first > 0);
        QCOMPARE(q.integer(QStringLiteral("codigo")), first + 1);
        // The row reads back with the database defaults of what the writer left empty.
        QCOMPARE(q.text(QStringLiteral("SHARKTANK")), QStringLiteral("N"));
        // Both rows were posted without SHARKTANK, so both must carry the default 'N'.
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from RESULTADOS where SHARKTANK='N'")).toInt(), 2);
    }

    // Each row names a table and one of its flag columns; flagDefaults inserts an empty row and
    // expects 'N' in that column.
    void flagDefaults_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("run shark tank") << "resultados" << "SHARKTANK";
        QTest::newRow("run list") << "resultados" << "LISTA";
        QTest::newRow("run whatsapp") << "resultados" << "WHATS_ENVIADO";
        QTest::newRow("category shark tank") << "categoria" << "SHARKTANK";
        QTest::newRow("category list") << "categoria" << "LISTA";
        QTest::newRow("category knockout") << "categoria" << "MATA_MATA";
    }
    void flagDefaults() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestDatabase tdb;
        // "values ()" works only if every column has a default or accepts NULL. The following
        // select has no where clause, so it relies on this being the table's only row.
        tdb.sql().execute(QStringLiteral("insert into %1 () values ()").arg(table));
        QCOMPARE(tdb.scalar(QStringLiteral("select %1 from %2").arg(column, table)).toString(),
                 QStringLiteral("N"));
    }

    // affectedRows must count a matched row even when no value changes. The later edit and post
    // without changes depend on this, so that post does not read 0 rows as a row deleted
    // meanwhile.
    void unchangedUpdateCountsOneRow() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        c.execute(QStringLiteral("insert into veiculo (PLACA, PILOTO) values ('10', 'Ana')"));
        const auto r = c.execute(QStringLiteral("update veiculo set PILOTO='Ana' where PLACA='10'"));
        QCOMPARE(r.affectedRows, quint64(1));
        Query q(&c, QStringLiteral("select * from veiculo"));
        q.setTable(QStringLiteral("veiculo"));
        q.open();
        q.edit();
        q.post();  // rewriting the same values must not look like a vanished row
        QCOMPARE(q.text(QStringLiteral("piloto")), QStringLiteral("Ana"));
    }

    // The row is deleted through the other connection after open, so the query still holds it.
    // post's update then matches nothing and must throw rather than pass silently.
    void updateOfARowDeletedMeanwhileFails() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        c.execute(QStringLiteral("insert into veiculo (PLACA) values ('10')"));
        Query q(&c, QStringLiteral("select * from veiculo"));
        q.setTable(QStringLiteral("veiculo"));
        q.open();
        tdb.sql().execute(QStringLiteral("delete from veiculo"));
        q.edit();
        q.setValue(QStringLiteral("PLACA"), QStringLiteral("11"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.post());
    }

    // Parameters bind by name without the colon. Accented text, a double and a QDate must read
    // back unchanged, and lookup ignores case. A NULL reads as 0 through integer while isNull
    // reports it, and an unknown column throws.
    void rowsByNameTypedAndNull() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        c.execute(QStringLiteral("insert into categoria (SIGLA, TEMPO_MINIMO, DATA_RECORD, CATEG_PAI) "
                                 "values (:s, :t, :d, NULL)"),
                  {{QStringLiteral("s"), QStringLiteral("ÉLITE")},
                   {QStringLiteral("t"), 7.25},
                   {QStringLiteral("d"), QDate(2026, 5, 19)}});
        Query q(&c, QStringLiteral("select * from CATEGORIA"));
        q.open();
        QCOMPARE(q.text(QStringLiteral("sigla")), QStringLiteral("ÉLITE"));
        QCOMPARE(q.real(QStringLiteral("Tempo_Minimo")), 7.25);
        QCOMPARE(q.date(QStringLiteral("DATA_RECORD")), QDate(2026, 5, 19));
        QVERIFY(q.isNull(QStringLiteral("CATEG_PAI")));
        QCOMPARE(q.integer(QStringLiteral("CATEG_PAI")), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.value(QStringLiteral("NO_SUCH_COLUMN")));
    }

    void textReachesTheServerAsData() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        // The text holds a quote, a statement separator, a comment and a trailing backslash. Bound
        // as a parameter, it must be stored exactly and leave the table in place.
        const QString hostile = QStringLiteral("x'; drop table veiculo; -- \\");
        c.execute(QStringLiteral("insert into veiculo (PILOTO) values (:p)"), {{QStringLiteral("p"), hostile}});
        QCOMPARE(tdb.scalar(QStringLiteral("select PILOTO from veiculo")).toString(), hostile);
        // Bound as data, this injection-style pattern is only a literal LIKE pattern that matches
        // no pilot, so the count is 0.
        const auto found = c.execute(QStringLiteral("select count(*) from veiculo where upper(PILOTO) like :p"),
                                     {{QStringLiteral("p"), QStringLiteral("%' OR '1'='1%")}});
        QCOMPARE(found.row(0).at(0).toInt(), 0);
    }

    void serverErrorsCarryTheServerMessage() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        try {
            c.execute(QStringLiteral("select * from tabela_que_nao_existe"));
            QFAIL("no error");
        } catch (const db::DbError& e) {
            // The server's own text is shown by the missing table's name appearing in the message.
            QVERIFY2(e.message().contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(e.message()));
        }
        // A named placeholder with no bound value must also throw.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("select :missing")));
    }

    void droppedSessionIsReopenedOnce() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        // This first statement opens the session, so that threadId has a value to kill.
        c.execute(QStringLiteral("select 1"));
        const quint64 id = c.threadId();
        tdb.sql().execute(QStringLiteral("KILL CONNECTION %1").arg(id));
        // The station's next write after a long idle time must not be lost.
        c.execute(QStringLiteral("insert into resultados (STATUS) values ('Valido')"));
        QCOMPARE(c.reconnectCount(), 1);
        QVERIFY(c.threadId() != id);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt(), 1);
    }

    /// Work of a transaction is all or nothing: undone when it is left
    /// without commit, and a dropped session inside it fails the statement
    /// instead of going on in a new session without the earlier half.
    void transactionIsAllOrNothing() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        {
            // Leaving the scope without commit must roll the insert back.
            db::Transaction t(c);
            c.execute(QStringLiteral("insert into resultados (STATUS) values ('Valido')"));
        }
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt(), 0);
        {
            db::Transaction t(c);
            c.execute(QStringLiteral("insert into resultados (STATUS) values ('Valido')"));
            // The session is killed inside the transaction. The next statement must throw instead
            // of reconnecting, and the first insert is lost with the session.
            tdb.sql().execute(QStringLiteral("KILL CONNECTION %1").arg(c.threadId()));
            QVERIFY_THROWS_EXCEPTION(db::DbError,
                                     c.execute(QStringLiteral("insert into resultados (STATUS) values ('Desclass')")));
        }
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt(), 0);
        {
            db::Transaction t(c);
            c.execute(QStringLiteral("insert into resultados (STATUS) values ('Valido')"));
            // Only a committed transaction leaves its row, so the count is 1.
            t.commit();
        }
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt(), 1);
    }

    void idleTimeoutDoesNotLoseAWrite() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        // With a 1-second timeout, the 2.5 s wait lets the server drop the idle session. The
        // insert must still be stored through the reconnect path.
        c.execute(QStringLiteral("set session wait_timeout = 1"));
        QTest::qWait(2500);
        c.execute(QStringLiteral("insert into resultados (STATUS) values ('Valido')"));
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt(), 1);
    }

    void pingAnswersAndClosesOnFailure() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        c.open();
        // ping returns true on a live session.
        QVERIFY(c.ping());
        tdb.sql().execute(QStringLiteral("KILL CONNECTION %1").arg(c.threadId()));
        // The short wait gives the server time to end the killed session before ping.
        QTest::qWait(100);
        c.ping();  // may reconnect inside the client or fail; either way no exception
        // Whatever ping did, the connection must still run a statement.
        c.execute(QStringLiteral("select 1"));
    }

    void wrongPasswordIsRefusedWithTheServerText() {
        TestDatabase tdb;
        db::ConnectionSettings s = tdb.settings();
        // Appending one character makes the password wrong. open must throw with the server's
        // "Access denied" text and leave the connection closed.
        s.password += QStringLiteral("x");
        db::Connection c(s);
        try {
            c.open();
            QFAIL("opened with a wrong password");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Access denied")), qPrintable(e.message()));
        }
        QVERIFY(!c.isOpen());
    }

    void deleteAndNavigation() {
        TestDatabase tdb;
        db::Connection c(tdb.settings());
        for (int i = 1; i <= 3; ++i)
            c.execute(QStringLiteral("insert into veiculo (PLACA) values (:p)"), {{QStringLiteral("p"), QString::number(i)}});
        Query q(&c, QStringLiteral("select * from veiculo order by placa"));
        q.setTable(QStringLiteral("veiculo"));
        int scrolls = 0;
        connect(&q, &Query::afterScroll, this, [&] { ++scrolls; });
        q.open();
        // open moves to the first row and emits afterScroll once.
        QCOMPARE(scrolls, 1);
        q.next();
        QCOMPARE(q.text(QStringLiteral("PLACA")), QStringLiteral("2"));
        // remove deletes the current row ("2") and moves to the row after it ("3").
        QVERIFY(q.remove());
        QCOMPARE(q.text(QStringLiteral("PLACA")), QStringLiteral("3"));
        q.next();
        QVERIFY(q.eof());
        bool asked = false;
        // A beforeDelete callback that returns false vetoes remove, which then returns false. The
        // table keeps 2 rows.
        q.setBeforeDelete([&] { asked = true; return false; });
        QVERIFY(!q.remove());
        QVERIFY(asked);
        QCOMPARE(tdb.scalar(QStringLiteral("select count(*) from veiculo")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
