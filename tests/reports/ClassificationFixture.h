#pragma once

#include "TestDatabase.h"

#include <QString>
#include <QStringList>

/// A small event to rank: championship 1 (standing start) with event 1 and
/// categories FL (1), T75 (2), VAZ (3, no runs), MM (4, knockout) and SHK
/// (5, shark tank); championship 2 (flying start) with event 2 and LAN (6).
///
/// FL, by measure (vehicle codes):
///   v1  R .100  P 6.900  F 7.000 typed   T100 4.50  T50 3.00  ALVO 0.020
///       and a second run F 7.500
///   v2  R .050  P 6.950  F 7.000 computed (7.0000000001)  T100 4.40  T50 3.10  ALVO 0.010
///   v3  R .300  P 59.699 F 59.999  T100 4.45  T50 2.90  ALVO NULL
///   v4  R .400  P 59.600 F 60.000  T100 1.90  T50 1.50  ALVO 0
///   v5  practice only (BATERIA "T"), the fastest of all
///   v7  a foul only
/// T75: v6 with a total of 1.5 (ranked, not listed) and reaction .020;
///   v8 8.200 and a practice 7.900; v9..v14 slower cars, reactions .50 to .55.
/// LAN: v15 250.5 km/h without a total, v16 260.1 km/h, and 300 km/h
///   without a track time.
inline void loadClassificationFixture(TestDatabase& db) {
    const QStringList statements{
        "INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES "
        "(1, 'Campeonato de Teste', 'N'), (2, 'Copa Lançada', 'S')",
        "INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) VALUES "
        "(1, 'Etapa de Teste', '2026-12-12', 'Pista do Teste', 1, 201), "
        "(2, 'Etapa Lançada', '2026-11-07', 'Pista Lançada', 2, 402)",
        "DELETE FROM configuracao",
        "INSERT INTO configuracao (S_50M, S_100M) VALUES ('60M', '100M')",
        "DELETE FROM organizador",
        "INSERT INTO organizador (ORGANIZADOR, SITE) VALUES ('Clube de Teste', 'resultados.example')",
        "INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, TEMPO_MAX, "
        "MIN_PISTA_TOTAL, MATA_MATA, SHARKTANK, LISTA) VALUES "
        "(1, 'FL', 'Força Livre', 1, 0, 7.5, 'P', 'N', 'N', 'N'), "
        "(2, 'T75', 'Turbo 7.5', 1, 7.5, 8.5, 'P', 'N', 'N', 'N'), "
        "(3, 'VAZ', 'Sem Passagens', 1, 20, 30, 'T', 'N', 'N', 'N'), "
        "(4, 'MM', 'Mata-Mata', 1, 0, 7.5, 'P', 'S', 'N', 'N'), "
        "(5, 'SHK', 'Shark Tank', 1, 0, 0, 'P', 'N', 'S', 'N'), "
        "(6, 'LAN', 'Lançada', 2, 0, 0, 'P', 'N', 'N', 'N')",
    };
    for (const QString& s : statements) db.sql().execute(s);
    for (int v = 1; v <= 16; ++v)
        db.sql().execute(
            "INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, CIDADE, EQUIPE) "
            "VALUES (:c, :p, :camp, :veic, :pil, 'Cidade Teste', 'Equipe Teste')",
            {{"c", v}, {"p", QString::number(100 + v)}, {"camp", v <= 14 ? 1 : 2},
             {"veic", QString("Carro %1").arg(v)}, {"pil", QString("Piloto %1").arg(v)}});
    const char* runs =
        "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, HORA, "
        "REACAO, TPISTA, TFINAL, TPES, T100, T50, VEL_FINAL, VEL_INICIAL, NA_MOSCA, TMP_ALVO) VALUES "
        "(1, 1, 1, 'Esquerda', 'Valido', '1', '10:00:00', 0.100, 6.900, 7.000, 1.2, 4.50, 3.00, 190.1, 0, 0.020, 6.980),"
        "(1, 1, 1, 'Esquerda', 'Valido', '2', '11:00:00', 0.150, 7.350, 7.500, 1.3, 4.90, 3.30, 185.0, 0, NULL, NULL),"
        "(1, 2, 1, 'Direita', 'Valido', '1', '10:00:00', 0.050, 6.950, 7.0000000001, 1.2, 4.40, 3.10, 189.0, 0, 0.010, 6.990),"
        "(1, 3, 1, 'Esquerda', 'Valido', '1', '10:05:00', 0.300, 59.699, 59.999, 1.9, 4.45, 2.90, 80.0, 0, NULL, NULL),"
        "(1, 4, 1, 'Direita', 'Valido', '1', '10:05:00', 0.400, 59.600, 60.000, 1.9, 1.90, 1.50, 79.0, 0, 0, NULL),"
        "(1, 5, 1, 'Esquerda', 'Valido', 'T', '09:00:00', 0.001, 5.999, 6.000, 1.0, 3.00, 2.50, 210.0, 0, 0.001, NULL),"
        "(1, 7, 1, 'Direita', 'Queimou', '1', '10:10:00', 0.005, 6.100, 6.105, 1.0, 3.10, 2.60, 200.0, 0, NULL, NULL),"
        "(1, 6, 2, 'Esquerda', 'Valido', '1', '10:20:00', 0.020, 1.480, 1.500, 0.5, 1.00, 0.80, 100.0, 0, NULL, NULL),"
        "(1, 8, 2, 'Direita', 'Valido', '1', '10:20:00', 0.250, 7.950, 8.200, 1.5, 5.10, 3.50, 170.0, 0, NULL, NULL),"
        "(1, 8, 2, 'Direita', 'Valido', 'T', '09:30:00', 0.240, 7.660, 7.900, 1.5, 5.00, 3.40, 171.0, 0, NULL, NULL),"
        "(2, 15, 6, 'Esquerda', 'Valido', '1', '15:00:00', 0, 5.000, 0, NULL, 3.1, 2.0, 250.5, 140, NULL, NULL),"
        "(2, 16, 6, 'Direita', 'Valido', '1', '15:00:00', 0, 5.100, 5.100, NULL, 3.2, 2.1, 260.1, 150, NULL, NULL),"
        "(2, 16, 6, 'Direita', 'Valido', '2', '15:30:00', 0, 0, 5.050, NULL, 3.2, 2.1, 300.0, 155, NULL, NULL)";
    db.sql().execute(QString::fromUtf8(runs));
    for (int v = 9; v <= 14; ++v) {
        const double r = 0.5 + (v - 9) * 0.01;
        db.sql().execute(
            "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, HORA, "
            "REACAO, TPISTA, TFINAL, T100, T50, VEL_FINAL) VALUES "
            "(1, :v, 2, 'Esquerda', 'Valido', '1', '10:30:00', :r, 8.0, :f, 5.2, 3.6, 168.0)",
            {{"v", v}, {"r", r}, {"f", 8.0 + r}});
    }
}
