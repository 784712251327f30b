/*
 * Takes the station from launch to the shown main window. Each step updates the splash status. run
 * wraps the steps: a database error or any other exception ends in a message and exit code 1.
 * Cancel in either selection window returns false with exit code 0. The data module is created
 * before the main window and destroyed after it. The connection first points at the local host.
 * Once the main window has settled whether this is the main station, the connection is reopened
 * against the chosen host before the shared queries are opened and the selections are made.
 */
#include "station/Startup.h"

#include "app/uAbertura.h"
#include "app/uBuscaCampeonato.h"
#include "app/uBuscaEvento.h"
#include "app/uDM.h"
#include "app/StationBackups.h"
#include "app/StartupErrors.h"
#include "core/StationConfig.h"
#include "core/StationFolder.h"
#include "core/AddressChoice.h"
#include "core/StationInfo.h"
#include "db/DbError.h"
#include "platform/Dialogs.h"
#include "station/uPrincipal.h"

#include <QApplication>
#include <stdexcept>

Startup::Startup(platform::StationEnvironment env) : m_env(std::move(env)) {}

Startup::~Startup() {
    // The main window reads the data module while it goes.
    m_main.reset();
    // The data module goes second because the main window uses it while being destroyed.
    m_dm.reset();
}

bool Startup::run() {
    try {
        // On success the exit code is left unchanged; only the failure paths set it.
        if (steps()) return true;
        m_exitCode = 0;
    } catch (const db::DbError& e) {
        platform::dialogs().showMessage(startuperrors::connectionMessage(
            e.code(), e.message(),
            m_dm ? m_dm->connection().settings() : db::ConnectionSettings::raceFromEnvironment()));
        m_exitCode = 1;
    } catch (const std::exception& e) {
        platform::dialogs().showMessage(QString::fromUtf8(e.what()));
        m_exitCode = 1;
    }
    // The splash is dropped on every failure path, including Cancel, so no splash is left over the
    // message or at exit.
    m_splash.reset();
    return false;
}

void Startup::stage(const QString& status) {
    m_splash->setStatus(status);
    // Lets the splash repaint its status and gauge between blocking steps.
    QApplication::processEvents();
}

bool Startup::steps() {
    // Without its password the station could only fail later with a driver error.
    const QString unconfigured = startuperrors::missingConfiguration(
        stationfolder::runningInstalled(),
        StationConfig::load(StationConfig::pathIn(m_env.home)).exists(),
        !qEnvironmentVariableIsEmpty("VUD_DB_PASSWORD"));
    // A non-empty text means something is missing. It is thrown here, so run shows it and returns
    // exit code 1.
    if (!unconfigured.isEmpty()) throw std::runtime_error(unconfigured.toStdString());
    // A display name would be appended by the X11 desktop to every caption
    // ("… — name"); the station's captions are exactly its own. An empty one,
    // unlike none, appends nothing.
    QApplication::setApplicationDisplayName(QString());
    m_splash = std::make_unique<TfrmAbertura>(m_env);
    m_splash->show();
    m_splash->repaint();
    QApplication::processEvents();

    stage(QStringLiteral("Acessando o Banco de Dados"));
    m_dm = std::make_unique<DM>();
    m_dm->connection().setHost(QStringLiteral("127.0.0.1"));
    m_splash->advanceGauge();
    // Must be set before the main window is built, because its constructor reads serverFound to
    // decide whether to ask about the main computer.
    m_dm->serverFound = m_splash->found();

    stage(QStringLiteral("Carregando Banco de Dados"));
    m_splash->advanceGauge();

    stage(QStringLiteral("Carregando: Tela Principal"));
    m_main = std::make_unique<TfrmPrincipal>(m_dm.get(), m_env);
    m_splash->advanceGauge();
    m_dm->serverAddress = m_splash->serverAddress();

    m_dm->connection().close();
    // The main window's constructor sets isMainStation, and the splash gives serverAddress. Both
    // are known only now, so the connection is reopened against the chosen host.
    m_dm->connection().setHost(chooseDatabaseHost(m_dm->isMainStation, m_dm->serverAddress));
    m_dm->connection().open();
    m_dm->openSharedQueries();

    stage(QStringLiteral("Selecionando Campeonato"));
    {
        TfrmBuscaCampeonato window(m_dm.get());
        m_splash->advanceGauge();
        window.exec();
        // Cancel ends startup here. The window is destroyed when its block closes.
        if (window.cancelled()) return false;
    }
    m_dm->qryVeiculo->close();
    // The vehicle query is reopened with the championship just chosen.
    m_dm->qryVeiculo->setParam(QStringLiteral("cod_camp"), m_dm->championshipCode());
    m_dm->qryVeiculo->open();

    stage(QStringLiteral("Selecionando Evento / Etapa"));
    {
        TfrmBuscaEvento window(m_dm.get());
        m_splash->advanceGauge();
        window.exec();
        if (window.cancelled()) return false;
    }

    stage(QStringLiteral("Finalizando"));
    // The splash goes before the main window is shown.
    m_splash.reset();
    m_main->show();
    // The event is open: the main station's first backup of the day.
    stationbackups::attach(*m_main, *m_dm, m_env.home,
                           [main = m_main.get()](const QString& message) { main->ManipulaExcecoes(message); });
    return true;
}
