/*
 * Parses the set-up tool's command line into SetupOptions. The first problem is recorded in error
 * instead of being thrown, and callers must check error before trusting mode. The file also
 * supplies the usage text, random passwords, the choice of station folder and the name check that
 * keeps database and user names safe to splice into SQL text.
 */
#include "SetupOptions.h"

#include "core/StationFolder.h"

#include <QRandomGenerator>
#include <QRegularExpression>

SetupOptions SetupOptions::parse(const QStringList& arguments) {
    SetupOptions o;
    bool main = false;
    bool secondary = false;
    // valueOf advances i to consume the next argument, whatever it is: "--port --main" takes
    // "--main" as the port. At the end of the list it sets error and returns empty, which stops
    // the loop.
    auto valueOf = [&](qsizetype& i) -> QString {
        if (i + 1 >= arguments.size()) {
            o.error = QStringLiteral("Falta o valor de %1").arg(arguments.at(i));
            return {};
        }
        return arguments.at(++i);
    };
    // Starts at 1 to skip the program name and stops at the first error.
    for (qsizetype i = 1; i < arguments.size() && o.error.isEmpty(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QStringLiteral("--main")) {
            main = true;
        } else if (a == QStringLiteral("--secondary")) {
            secondary = true;
        } else if (a == QStringLiteral("--socket")) {
            o.socket = valueOf(i);
        } else if (a == QStringLiteral("--port")) {
            const QString text = valueOf(i);
            bool ok = false;
            o.port = text.toInt(&ok);
            // The error check keeps valueOf's "missing value" message instead of overwriting it.
            // "--port 0" and "--port 70000" both fail the range.
            if (o.error.isEmpty() && (!ok || o.port < 1 || o.port > 65535))
                o.error = QStringLiteral("Porta inválida: %1").arg(text);
        } else if (a == QStringLiteral("--home")) {
            o.home = valueOf(i);
        } else if (a == QStringLiteral("--password")) {
            o.password = valueOf(i);
        } else if (a == QStringLiteral("--demo")) {
            o.demo = valueOf(i);
        } else if (a == QStringLiteral("--no-demo")) {
            o.noDemo = true;
        } else if (a == QStringLiteral("--database")) {
            o.database = valueOf(i);
        } else if (a == QStringLiteral("--user")) {
            o.user = valueOf(i);
        } else {
            o.error = QStringLiteral("Opção desconhecida: %1").arg(a);
        }
    }
    if (!o.error.isEmpty())
        return o;
    // With neither flag, mode keeps its default value, and the socket/port conflict is not
    // checked.
    if (main && secondary) {
        o.error = QStringLiteral("Escolha --main ou --secondary, não os dois");
    } else if (secondary) {
        o.mode = Mode::Secondary;
        if (o.password.isEmpty())
            o.error = QStringLiteral(
                "Falta a senha: vud-dbsetup --secondary --password SENHA (a senha mostrada por "
                "sudo vud-dbsetup --main no computador principal)");
    } else if (main) {
        o.mode = Mode::Main;
        if (!o.socket.isEmpty() && o.port != 0)
            o.error = QStringLiteral("Escolha --socket ou --port, não os dois");
    }
    // Checked in every mode, defaults included, because MainSetup splices both names into SQL
    // text.
    if (o.error.isEmpty() && (!isPlainName(o.database) || !isPlainName(o.user)))
        o.error = QStringLiteral("Nome de banco ou de usuário inválido");
    if (o.error.isEmpty() && o.password.contains(u'\n'))
        o.error = QStringLiteral("A senha não pode ter quebra de linha");
    return o;
}

QString SetupOptions::usage() {
    return QStringLiteral(
        "Uso:\n"
        "  sudo vud-dbsetup --main [--socket CAMINHO | --port N] [--home PASTA] [--password SENHA]"
        " [--no-demo]\n"
        "      prepara o MariaDB deste computador (banco, usuários, tabelas) e grava vud.conf\n"
        "  vud-dbsetup --secondary --password SENHA [--home PASTA] [--port N]\n"
        "      grava vud.conf de uma estação que usa o banco do computador principal\n"
        "  vud-dbsetup [--demo ARQUIVO]\n"
        "      atualiza as tabelas do banco das variáveis VUD_DB_* (e carrega a demonstração)\n"
        "  vud-dbsetup --backup PASTA | --restore ARQUIVO\n"
        "      faz um backup do banco na pasta, ou restaura um backup (antes, um backup do estado atual)\n");
}

// Draws 10 characters from the 62 letters and digits and inserts '#' before the sixth, giving 11
// characters such as "AbC12#xYz90".
QString generatePassword() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    auto* random = QRandomGenerator::system();
    QString p;
    for (int i = 0; i < 10; ++i) {
        if (i == 5)
            p += u'#';
        p += alphabet.at(random->bounded(int(alphabet.size())));
    }
    return p;
}

QString setupHome(const QString& homeOption, const QProcessEnvironment& env,
                  const QString& programDir, const QString& installBinDir,
                  const QString& sudoUserHome, const QString& ownHome) {
    // An explicit --home is the only source passed; otherwise VUD_HOME, the program and install
    // folders and a home folder go to stationfolder::choose. The sudo user's home is used in place
    // of the caller's own when it is known.
    if (!homeOption.isEmpty())
        return stationfolder::choose(homeOption, {}, {}, {});
    return stationfolder::choose(env.value(QStringLiteral("VUD_HOME")), programDir, installBinDir,
                                 sudoUserHome.isEmpty() ? ownHome : sudoUserHome);
}

bool isPlainName(const QString& name) {
    // Accepts 1 to 32 letters, digits or underscores: "race_db" passes, while "race-db" and the
    // empty string fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    return plain.match(name).hasMatch();
}
