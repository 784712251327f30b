/*
 * Creates a database of its own on the race test server when constructed, loads the web schema
 * script from the source folder into it, and drops it in the destructor. Its name joins the
 * process id with a random number, so parallel test runs do not collide. addEvent, addCategory and
 * addSale insert linked rows and return insert ids, so a test adds an event first, then its
 * categories, then sales whose webCategories list those category ids. sql() is bound to the new
 * database and settings() exposes the same settings for the code under test.
 */
#pragma once

#include "db/Connection.h"
#include "db/ConnectionSettings.h"
#include "db/DbError.h"
#include "db/SqlScript.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantMap>

/// A web-site registration database of the test's own on the test server,
/// with the site's tables, dropped when the object goes. Named after the
/// site's database with a suffix, so tests running side by side do not meet.
class WebDatabase {
public:
    WebDatabase() {
        db::ConnectionSettings admin = db::ConnectionSettings::raceFromEnvironment();
        // The admin settings name no database, so CREATE DATABASE can run before the test database
        // exists.
        admin.database.clear();
        m_settings = admin;
        // bounded gives 0 to 99999999; the name goes into SQL unquoted, so it holds only letters,
        // digits and underscores.
        m_settings.database = QStringLiteral("portalevt_%1_%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QRandomGenerator::global()->bounded(100000000));
        db::Connection(admin).execute(
            QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(m_settings.database));
        // The connection is pointed at the database only after it has been created.
        m_sql.setSettings(m_settings);
        // The script path comes from VUD_SOURCE_DIR; when that is unset the path becomes
        // "/data/web-schema.sql".
        db::runScriptFile(m_sql, qEnvironmentVariable("VUD_SOURCE_DIR") +
                                     QStringLiteral("/data/web-schema.sql"));
    }
    ~WebDatabase() {
        // A destructor must not throw, so a failed drop is swallowed and leaves the database
        // behind.
        try {
            m_sql.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_settings.database));
        } catch (const db::DbError&) {
        }
    }
    // Copying is disabled because each copy would drop the same database when destroyed.
    WebDatabase(const WebDatabase&) = delete;
    WebDatabase& operator=(const WebDatabase&) = delete;

    const db::ConnectionSettings& settings() const { return m_settings; }
    db::Connection& sql() { return m_sql; }

    /// An organizer account and its event, linked to race event `raceEvent`; returns the web event's id.
    int addEvent(const QString& controleweb, int raceEvent) {
        // The organizer's insert id links the event to its account.
        const auto user = m_sql.execute(QStringLiteral("insert into usuarios (nome, controleweb) values ('Org', :c)"),
                                        {{QStringLiteral("c"), controleweb}});
        // crono_cod_evento ties the web event to the race event's code.
        return int(m_sql
                       .execute(QStringLiteral("insert into eventos (titulo, id_usuario, crono_cod_evento) "
                                               "values ('Etapa', :u, :e)"),
                                {{QStringLiteral("u"), qint64(user.insertId)}, {QStringLiteral("e"), raceEvent}})
                       .insertId);
    }
    /// A category of the web event, linked to race category `cronoCod` (null when invalid).
    int addCategory(int webEvent, const QVariant& cronoCod) {
        // A null QVariant for cronoCod stores NULL, leaving the category unlinked.
        return int(m_sql
                       .execute(QStringLiteral("insert into categorias_evento (id_evento, nome, crono_cod) "
                                               "values (:e, 'Cat', :c)"),
                                {{QStringLiteral("e"), webEvent}, {QStringLiteral("c"), cronoCod}})
                       .insertId);
    }

    // Defaults let a test set only the fields it checks; webCategories holds ids returned by
    // addCategory.
    struct Sale {
        QString nome, modelo, cpf = QStringLiteral("000.000.000-00"), numAdesivo = QStringLiteral("50");
        QString status = QStringLiteral("pago");
        QList<int> webCategories;
        QString cidade = QStringLiteral("Campo Grande"), celular = QStringLiteral("(67) 99999-0000"),
                equipe = QStringLiteral("Equipe");
    };
    /// One sale with its pilot, vehicle and entries; returns the sale's id.
    int addSale(int webEvent, const Sale& s) {
        const auto pilot = m_sql.execute(
            QStringLiteral("insert into pilotos (nome, cpf, celular, cidade, equipe, apelido, uf) "
                           "values (:n, :cpf, :cel, :cid, :eq, 'apelido', 'MS')"),
            {{QStringLiteral("n"), s.nome}, {QStringLiteral("cpf"), s.cpf}, {QStringLiteral("cel"), s.celular},
             {QStringLiteral("cid"), s.cidade}, {QStringLiteral("eq"), s.equipe}});
        // num_adesivo gets NULL only when numAdesivo is a null QString, not merely empty;
        // numAdesivo always gets '99'.
        const auto car = m_sql.execute(
            QStringLiteral("insert into veiculos (id_piloto, modelo, foto, num_adesivo, numAdesivo) "
                           "values (:p, :m, 'foto.jpg', :n, '99')"),
            {{QStringLiteral("p"), qint64(pilot.insertId)}, {QStringLiteral("m"), s.modelo},
             {QStringLiteral("n"), s.numAdesivo.isNull() ? QVariant() : QVariant(s.numAdesivo)}});
        // The sale joins event, vehicle and pilot with the payment status given.
        const auto sale = m_sql.execute(
            QStringLiteral("insert into vendas_inscricoes (id_evento, id_veiculo, id_piloto, status_pagamento) "
                           "values (:e, :v, :p, :s)"),
            {{QStringLiteral("e"), webEvent}, {QStringLiteral("v"), qint64(car.insertId)},
             {QStringLiteral("p"), qint64(pilot.insertId)}, {QStringLiteral("s"), s.status}});
        // One entry per listed category, all sharing the sale's id and status with valor_pago 150;
        // an empty list leaves a sale with no entries.
        for (int category : s.webCategories)
            m_sql.execute(QStringLiteral("insert into inscricoes (id_evento, status_pagamento, id_piloto, "
                                         "id_veiculo, id_categoria_evento, valor_pago, id_venda) "
                                         "values (:e, :s, :p, :v, :c, 150, :venda)"),
                          {{QStringLiteral("e"), webEvent}, {QStringLiteral("s"), s.status},
                           {QStringLiteral("p"), qint64(pilot.insertId)}, {QStringLiteral("v"), qint64(car.insertId)},
                           {QStringLiteral("c"), category}, {QStringLiteral("venda"), qint64(sale.insertId)}});
        return int(sale.insertId);
    }

private:
    db::ConnectionSettings m_settings;
    // Bound to the test database by the constructor; used by every insert and by the drop.
    db::Connection m_sql;
};
