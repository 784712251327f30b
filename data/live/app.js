// The results page: one WebSocket for the pair on the track, and the
// results and brackets read when their tab is opened or a pair is saved.
// Opened with ?mqtt=<ws or wss address> (from a file or any web host) it
// reads the same objects from the station's broker instead.
"use strict";

const $ = (sel) => document.querySelector(sel);
const esc = (t) => String(t ?? "").replace(/[&<>"]/g, (c) => ({"&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;"}[c]));

let ultimoSalvo = "";
const params = new URLSearchParams(location.search);
const broker = params.get("mqtt");

function mostrarPistas(agora) {
  const html = agora.pistas.map((p) => {
    const venceu = agora.vencedor === p.pista;
    return `<div class="pista ${p.pista}${venceu ? " vencedor" : ""}" id="pista${p.pista}">
      <div class="cab"><span class="numero">${esc(p.numero || "--")}</span>
        <span class="piloto">${esc(p.piloto)}</span>
        ${p.status ? `<span class="status ${esc(p.status)}">${esc(p.status)}</span>` : ""}</div>
      <div class="info">Pista ${p.pista === "A" ? "Esquerda" : "Direita"} · ${esc(p.categoria)} ${esc(p.veiculo)}</div>
      <div class="total" id="total${p.pista}">${esc(p.total)}</div>
      ${venceu ? `<div class="ganhou">VENCEDOR</div>` : ""}
      ${p.pacote || p.quebra ? `<div class="pacote" id="pacote${p.pista}">${esc(p.pacote)}${p.quebra ? ` <b class="quebra">${esc(p.quebra)}</b>` : ""}</div>` : ""}
      <div class="tempos">
        <div><span>Reação</span><b id="reacao${p.pista}">${esc(p.reacao)}</b></div>
        <div><span>60 ft</span><b>${esc(p.t60)}</b></div>
        <div><span>${esc(agora.parcial1 || "Parcial 1")}</span><b>${esc(p.parcial1)}</b></div>
        <div><span>${esc(agora.parcial2 || "Parcial 2")}</span><b>${esc(p.parcial2)}</b></div>
        <div><span>Pista</span><b>${esc(p.tempoPista)}</b></div>
        <div><span>Velocidade</span><b>${esc(p.velocidade)}</b></div>
      </div></div>`;
  }).join("");
  $("#pistas").innerHTML = html + (agora.vantagem ? `<div class="vantagem" id="vantagem">${esc(agora.vantagem)}</div>` : "");
  // A pair got its positions: it was saved, the results changed.
  const salvo = agora.pistas.map((p) => p.posicao).join("|");
  if (!broker && salvo.replace(/\|/g, "") && salvo !== ultimoSalvo && $("#resultados").classList.contains("ativa"))
    carregarResultados();
  ultimoSalvo = salvo;
}

function aoVivo(sim) {
  $("#conexao").className = sim ? "on" : "off";
  $("#conexao").textContent = sim ? "Ao vivo" : "Reconectando…";
}

// The broker keeps the latest of each topic, so a page opened at any time
// gets the pair, the results and the brackets at once. Without an event
// code the page follows whichever event the broker last had a pair of;
// ?prefixo= names a station's own topic prefix.
function conectarBroker() {
  const evento = params.get("evento");
  const fixo = params.get("prefixo") || (evento ? `vud/${evento}` : "");
  const base = fixo || "vud/+";
  const estados = {};
  let atual = fixo;
  let conectado = false;
  const mostrar = () => aoVivo(conectado && estados[atual] !== "offline");
  const client = mqtt.connect(broker, {reconnectPeriod: 3000, connectTimeout: 10000});
  client.on("connect", () => {
    conectado = true;
    mostrar();
    client.subscribe(["agora", "resultados", "matamata", "campeonato", "estado"].map((t) => `${base}/${t}`), {qos: 1});
  });
  client.on("close", () => { conectado = false; mostrar(); });
  client.on("message", (topico, corpo) => {
    const i = topico.lastIndexOf("/");
    const prefixo = topico.slice(0, i);
    const tipo = topico.slice(i + 1);
    const texto = new TextDecoder().decode(corpo);
    if (tipo === "estado") { estados[prefixo] = texto; mostrar(); return; }
    if (!texto) return;
    if (tipo === "agora") atual = prefixo;
    if (prefixo !== atual) return;
    const m = JSON.parse(texto);
    if (tipo === "agora") { mostrarPistas(m); mostrar(); }
    if (tipo === "resultados") mostrarResultados(m);
    if (tipo === "matamata") mostrarChaves(m);
    if (tipo === "campeonato") mostrarCampeonato(m);
  });
}

function conectar() {
  const ws = new WebSocket(`ws://${location.host}/ws`);
  ws.onopen = () => aoVivo(true);
  ws.onmessage = (e) => {
    const m = JSON.parse(e.data);
    if (m.tipo === "agora") mostrarPistas(m);
    if (m.tipo === "cheio") { $("#pistas").innerHTML = `<p class="vazio">${esc(m.mensagem)}</p>`; ws.onclose = null; }
  };
  ws.onclose = () => {
    aoVivo(false);
    setTimeout(conectar, 3000);
  };
}

async function carregarResultados() {
  if (broker) return;
  mostrarResultados(await (await fetch("/api/resultados")).json());
}

function mostrarResultados(r) {
  if (r.evento) $("#evento").textContent = r.evento;
  $("#categorias").innerHTML = r.categorias.length ? r.categorias.map((c) => `
    <div class="categoria"><h3>${esc(c.sigla)} – ${esc(c.categoria)}</h3>
      <a href="/csv/classificacao.csv?categoria=${c.codigo}" download>Baixar classificação (CSV)</a>
      <table><tr><th>Pos</th><th>Nº</th><th>Piloto</th><th>Melhor</th></tr>
      ${c.veiculos.map((v) => `<tr><td>${v.posicao ? v.posicao + "º" : "-"}</td><td>${esc(v.numero)}</td>
        <td>${esc(v.piloto)}<details><summary>${v.passagens.length} passagem(ns)</summary>
        ${v.passagens.map((p) => `${esc(p.bateria)}ª · ${esc(p.status)} · R ${esc(p.reacao)} · ${esc(p.total)}` +
          (p.pacote ? ` · Dial ${esc(p.dial)} · Pacote ${esc(p.pacote)}` : "")).join("<br>")}
        </details></td><td class="num">${esc(v.melhor)}</td></tr>`).join("")}
      </table></div>`).join("") : `<p class="vazio">Nenhuma passagem gravada neste evento.</p>`;
  $("#ultimas").innerHTML = `<tr><th>Hora</th><th>Nº</th><th>Piloto</th><th>Cat</th><th>Total</th><th>Pacote</th></tr>` +
    r.ultimas.map((u) => `<tr><td>${esc(u.hora)}</td><td>${esc(u.numero)}</td><td>${esc(u.piloto)}</td>
      <td>${esc(u.categoria)}</td><td class="num">${esc(u.status === "Valido" ? u.total : u.status)}</td>
      <td class="num">${esc(u.pacote)}</td></tr>`).join("");
}

async function carregarChaves() {
  if (broker) return;
  mostrarChaves(await (await fetch("/api/matamata")).json());
}

function mostrarChaves(r) {
  $("#chaves").innerHTML = r.chaves.length ? r.chaves.map((c) => {
    const rounds = {};
    c.corridas.forEach((k) => (rounds[k.round] = rounds[k.round] || []).push(k));
    return `<div class="categoria"><h3>${esc(c.sigla)} – ${esc(c.categoria)}</h3>
      <a href="/csv/matamata.csv?categoria=${c.codigo}" download>Baixar chave (CSV)</a>
      ${Object.keys(rounds).map((n) => `<div class="round"><h4>Round ${n}</h4>
        ${rounds[n].map((k) => `<div class="duelo">
          <div class="${k.v1.venceu ? "venceu" : ""}">${esc(k.v1.numero || "--")} ${esc(k.v1.piloto)}</div>
          <div class="${k.v2.venceu ? "venceu" : ""}">${esc(k.v2.numero || "--")} ${esc(k.v2.piloto)}</div>
        </div>`).join("")}</div>`).join("")}</div>`;
  }).join("") : `<p class="vazio">Nenhuma chave de mata-mata neste evento.</p>`;
}

async function carregarCampeonato() {
  if (broker) return;
  mostrarCampeonato(await (await fetch("/api/campeonato")).json());
}

function mostrarCampeonato(r) {
  const etapas = r.etapas || [];
  $("#tabelas").innerHTML = r.categorias && r.categorias.length ? r.categorias.map((c) => `
    <div class="categoria"><h3>${esc(c.sigla)} – ${esc(c.categoria)}</h3>
      <a href="/csv/campeonato.csv?categoria=${c.codigo}" download>Baixar pontuação (CSV)</a>
      <table><tr><th>Pos</th><th>Nº</th><th>Piloto</th>${etapas.map((e) => `<th class="num">${esc(e)}</th>`).join("")}<th class="num">Total</th></tr>
      ${c.veiculos.map((v) => `<tr><td>${v.posicao}º</td><td>${esc(v.numero)}</td><td>${esc(v.piloto)}</td>
        ${etapas.map((e, i) => {
          const p = v.pontos[i];
          const texto = p === null || p === undefined ? "-" : String(p);
          return `<td class="num${v.descartes[i] ? " descarte" : ""}">${v.descartes[i] ? "(" + texto + ")" : texto}</td>`;
        }).join("")}<td class="num"><b>${v.total}</b></td></tr>`).join("")}
      </table></div>`).join("") +
    (r.descartes ? `<p class="vazio">Entre parênteses: etapas descartadas (${r.descartes}).</p>` : "")
    : `<p class="vazio">Nenhum resultado no campeonato até esta etapa.</p>`;
}

document.querySelectorAll("nav button").forEach((b) => b.addEventListener("click", () => {
  document.querySelectorAll("nav button, .aba").forEach((e) => e.classList.remove("ativa"));
  b.classList.add("ativa");
  $("#" + b.dataset.aba).classList.add("ativa");
  if (b.dataset.aba === "resultados") carregarResultados();
  if (b.dataset.aba === "matamata") carregarChaves();
  if (b.dataset.aba === "campeonato") carregarCampeonato();
}));

if (broker) {
  document.body.classList.add("broker");
  const script = document.createElement("script");
  script.src = "vendor/mqtt.min.js";
  script.onload = conectarBroker;
  document.head.appendChild(script);
} else {
  conectar();
}
