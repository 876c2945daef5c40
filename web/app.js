// The configuration tool's windows in the browser. Everything shown comes from the server's
// state board: each window's layout once, then each control's state whenever the model
// changes it. What the user does is sent to the model as it is; the model answers with its
// own state (corrections, refusals, enabled and visible states). Nothing of the tool's
// rules is repeated here.
'use strict';

/** @type {Map<number, {root: HTMLElement, controls: Map<string, any>, layout: any[]}>} */
const windows = new Map();
let seq = 0;
let firstLoad = true;
let chartState = null;
const queue = [];
let sending = false;

// ---- sending ------------------------------------------------------------------------
function post(path, fields) {
  queue.push([path, fields]);
  if (!sending) drain();
}

async function drain() {
  sending = true;
  while (queue.length > 0) {
    const [path, fields] = queue.shift();
    try {
      const answer = await fetch(path, { method: 'POST', body: new URLSearchParams(fields) });
      if (!answer.ok) notice(await answer.text());
    } catch (error) {
      notice('The server does not answer: ' + error);
    }
  }
  sending = false;
}

function input(form, control, action, value) {
  post('/input', { form: String(form), control, action, value: value === undefined ? '' : String(value) });
}

function notice(html) {
  let box = document.getElementById('notice');
  if (!box) {
    box = document.createElement('div');
    box.id = 'notice';
    document.body.appendChild(box);
  }
  const text = new DOMParser().parseFromString(html, 'text/html').body.textContent || html;
  box.textContent = text.trim();
  clearTimeout(notice.timer);
  notice.timer = setTimeout(() => box.remove(), 8000);
}

// ---- the state board ------------------------------------------------------------------
async function poll() {
  for (;;) {
    try {
      const answer = await fetch('/events?after=' + seq);
      if (!answer.ok) {
        notice(await answer.text());
        document.getElementById('link-state').textContent = 'not connected';
        await sleep(3000);
        continue;
      }
      const update = await answer.json();
      for (const [key, value] of update.entries) apply(key, value);
      seq = update.seq;
      firstLoad = false;
      document.getElementById('link-state').textContent = '';
    } catch (error) {
      document.getElementById('link-state').textContent = 'server gone';
      await sleep(2000);
    }
  }
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

function apply(key, value) {
  const parts = key.split('/');
  switch (parts[0]) {
    case 'layout': if (value) buildWindow(Number(parts[1]), value); else dropWindow(Number(parts[1])); break;
    case 'form': if (value) updateWindow(value); else dropWindow(Number(parts[1])); break;
    case 'control': if (value) updateControl(Number(parts[1]), parts.slice(2).join('/'), value); break;
    case 'dialog': showDialog(value); break;
    case 'commands': showCommands(value || []); break;
    case 'download': if (value && !firstLoad) startDownload(value); break;
    case 'chart': chartState = value; drawCharts(); break;
  }
}

// ---- windows --------------------------------------------------------------------------
function buildWindow(id, layout) {
  dropWindow(id);
  const root = document.createElement('section');
  root.className = 'window' + (id === 1 ? ' main' : '');
  root.dataset.form = String(id);
  const caption = document.createElement('div');
  caption.className = 'caption';
  const body = document.createElement('div');
  body.className = 'window-body grid';
  root.append(caption, body);
  const win = { root, body, caption, controls: new Map(), layout, shade: null };
  windows.set(id, win);
  for (const desc of layout) {
    const control = makeControl(id, desc);
    win.controls.set(desc.name, control);
    const parent = desc.parent ? win.controls.get(desc.parent) : null;
    if (desc.kind === 'TabSheet' && parent) addSheet(id, parent, control);
    else place(parent ? parent.inner : body, control.el, desc);
  }
  document.getElementById('windows').appendChild(root);
}

function dropWindow(id) {
  const win = windows.get(id);
  if (!win) return;
  win.root.remove();
  if (win.shade) win.shade.remove();
  windows.delete(id);
}

function updateWindow(form) {
  const win = windows.get(form.id);
  if (!win) return;
  win.caption.textContent = form.caption;
  if (form.id === 1) document.title = form.caption || 'Tessaline';
  win.root.classList.toggle('hidden', !form.visible && form.id !== 1);
  win.root.classList.toggle('disabled', !form.enabled);
  win.root.classList.toggle('modal', form.modal);
  if (form.modal && !win.shade) {
    win.shade = document.createElement('div');
    win.shade.className = 'modal-shade';
    document.body.appendChild(win.shade);
    document.body.appendChild(win.root);
  }
}

function place(container, el, desc) {
  el.style.gridRow = (desc.row + 1) + ' / span ' + desc.rowSpan;
  el.style.gridColumn = (desc.column + 1) + ' / span ' + desc.columnSpan;
  container.appendChild(el);
}

function element(tag, className) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  return el;
}

// Each kind of control: its element, the element its children go into, and how a state
// from the model shows in it.
function makeControl(form, desc) {
  const name = desc.name;
  const send = (action, value) => input(form, name, action, value);
  const control = { desc, el: null, inner: null, state: null, update: () => {} };
  switch (desc.kind) {
    case 'GroupBox': case 'RadioGroup': {
      const set = element('fieldset');
      const legend = element('legend');
      const inner = element('div', desc.kind === 'GroupBox' ? 'grid' : 'radio-items');
      set.append(legend, inner);
      control.el = set; control.inner = inner;
      control.update = (s) => {
        legend.textContent = s.caption.trim();
        legend.classList.toggle('hidden', !s.caption.trim());
        if (desc.kind === 'RadioGroup') updateRadioItems(control, s, send);
      };
      break;
    }
    case 'Panel': case 'ScrollBox':
      control.el = control.inner = element('div', 'grid');
      if (desc.kind === 'ScrollBox') control.el.style.overflow = 'auto';
      break;
    case 'PageControl': {
      const bar = element('div', 'tab-bar');
      const pages = element('div');
      control.el = element('div', 'tabs');
      control.el.append(bar, pages);
      control.bar = bar; control.pages = pages; control.sheets = [];
      control.update = (s) => {
        for (const sheet of control.sheets) {
          const active = sheet.desc.name === s.activePage;
          sheet.el.classList.toggle('hidden', !active);
          sheet.tab.classList.toggle('active', active);
        }
      };
      break;
    }
    case 'TabSheet':
      control.el = control.inner = element('div', 'sheet grid');
      control.update = (s) => {
        control.tab.textContent = s.caption.replace('&', '');
        control.tab.classList.toggle('hidden', !s.visible);
        control.tab.classList.toggle('highlighted', s.highlighted);
      };
      break;
    case 'Edit': {
      const field = element('input');
      field.type = name.includes('Password') ? 'password' : 'text';
      field.addEventListener('focus', () => send('focus'));
      field.addEventListener('click', () => send('click'));
      field.addEventListener('change', () => { field.dataset.sent = field.value; send('text', field.value); });
      field.addEventListener('beforeinput', (event) => {
        if (control.state && control.state.digitsOnly && event.data && /\D/.test(event.data)) event.preventDefault();
      });
      control.el = field;
      control.update = (s) => {
        if (document.activeElement !== field || field.value === field.dataset.sent) field.value = s.text;
        field.dataset.sent = s.text;
        field.readOnly = s.readOnly;
        if (s.maxLength > 0) field.maxLength = s.maxLength; else field.removeAttribute('maxlength');
        field.disabled = !s.enabled;
      };
      break;
    }
    case 'UpDown': {
      const up = element('button'); up.textContent = '▲'; up.type = 'button';
      const down = element('button'); down.textContent = '▼'; down.type = 'button';
      up.addEventListener('click', () => send('step', 1));
      down.addEventListener('click', () => send('step', -1));
      control.el = element('span', 'updown');
      control.el.append(up, down);
      control.update = (s) => { up.disabled = down.disabled = !s.enabled; };
      break;
    }
    case 'Label':
      control.el = element('span');
      control.el.addEventListener('click', () => send('click'));
      control.update = (s) => {
        control.el.textContent = s.caption.replace(/&(.)/g, '$1');
        control.el.style.whiteSpace = 'pre-wrap';
      };
      break;
    case 'Button':
      control.el = element('button');
      control.el.type = 'button';
      control.el.addEventListener('focus', () => send('focus'));
      control.el.addEventListener('click', () => send('click'));
      control.update = (s) => {
        control.el.textContent = s.caption.replace(/&(.)/g, '$1');
        control.el.disabled = !s.enabled;
      };
      break;
    case 'ComboBox': {
      const select = element('select');
      select.addEventListener('mousedown', () => send('dropdown'));
      select.addEventListener('focus', () => send('focus'));
      select.addEventListener('change', () => send('select', select.selectedIndex - (select.dataset.placeholder ? 1 : 0)));
      control.el = select;
      control.update = (s) => {
        select.replaceChildren();
        if (s.itemIndex < 0) {
          const placeholder = element('option'); placeholder.textContent = s.text; placeholder.disabled = true;
          select.appendChild(placeholder);
          select.dataset.placeholder = '1';
        } else {
          delete select.dataset.placeholder;
        }
        for (const item of s.items) { const option = element('option'); option.textContent = item; select.appendChild(option); }
        select.selectedIndex = s.itemIndex < 0 ? 0 : s.itemIndex;
        select.disabled = !s.enabled;
      };
      break;
    }
    case 'CheckBox': case 'RadioButton': {
      const box = element('input');
      box.type = desc.kind === 'CheckBox' ? 'checkbox' : 'radio';
      const text = element('span');
      control.el = element('label');
      control.el.append(box, text);
      box.addEventListener('focus', () => send('focus'));
      box.addEventListener('click', (event) => { event.preventDefault(); send('click'); });
      control.update = (s) => {
        text.textContent = s.caption.replace(/&(.)/g, '$1');
        box.checked = s.checked;
        box.disabled = !s.enabled;
      };
      break;
    }
    case 'TimePicker': case 'DatePicker': {
      const field = element('input');
      field.type = desc.kind === 'TimePicker' ? 'time' : 'date';
      if (desc.kind === 'TimePicker') field.step = 1;
      field.addEventListener('focus', () => send('focus'));
      field.addEventListener('change', () => send(desc.kind === 'TimePicker' ? 'time' : 'date', field.value));
      control.el = field;
      control.update = (s) => { field.value = s.time || s.date; field.disabled = !s.enabled; };
      break;
    }
    case 'Memo': {
      const text = element('textarea');
      text.addEventListener('change', () => send('text', text.value));
      control.el = text;
      control.update = (s) => {
        const atEnd = text.scrollTop + text.clientHeight >= text.scrollHeight - 4;
        text.value = s.lines.join('\n');
        text.readOnly = s.readOnly;
        if (atEnd) text.scrollTop = text.scrollHeight;
      };
      break;
    }
    case 'StatusBar':
      control.el = element('div', 'status-bar');
      control.update = (s) => {
        control.el.replaceChildren();
        s.panels.forEach((panel, index) => {
          const span = element('span');
          span.textContent = panel.ownerDrawn ? '' : panel.text;
          span.style.flex = (index === s.panels.length - 1 ? '1 0 ' : '0 0 ') + panel.width + 'px';
          span.style.textAlign = panel.align;
          control.el.appendChild(span);
        });
      };
      break;
    default:
      control.el = element('div');
  }
  control.el.dataset.control = name;
  if (!control.inner) control.inner = control.el;
  return control;
}

function addSheet(form, pageControl, sheet) {
  const tab = element('button');
  tab.type = 'button';
  tab.dataset.sheet = sheet.desc.name;
  sheet.tab = tab;
  pageControl.sheets.push(sheet);
  pageControl.bar.appendChild(tab);
  pageControl.pages.appendChild(sheet.el);
  tab.addEventListener('click', () => input(form, pageControl.desc.name, 'page', sheet.desc.name));
}

function updateRadioItems(control, s, send) {
  const inner = control.inner;
  inner.style.gridTemplateColumns = 'repeat(' + (control.desc.columns || 1) + ', auto)';
  if (inner.childElementCount !== s.items.length || control.items !== s.items.join('\n')) {
    inner.replaceChildren();
    s.items.forEach((item, index) => {
      const label = element('label');
      const radio = element('input');
      radio.type = 'radio';
      radio.addEventListener('focus', () => send('focus'));
      radio.addEventListener('click', (event) => { event.preventDefault(); send('select', index); });
      const text = element('span');
      text.textContent = item.replace(/&(.)/g, '$1');
      label.append(radio, text);
      inner.appendChild(label);
    });
    control.items = s.items.join('\n');
  }
  [...inner.querySelectorAll('input')].forEach((radio, index) => {
    radio.checked = index === s.itemIndex;
    radio.disabled = !s.enabled;
  });
}

function updateControl(form, name, s) {
  const win = windows.get(form);
  const control = win && win.controls.get(name);
  if (!control) return;
  const wasFocused = control.state && control.state.focused;
  control.state = s;
  control.update(s);
  if (control.desc.kind !== 'TabSheet') control.el.classList.toggle('hidden', !s.visible);
  if (['GroupBox', 'Panel', 'ScrollBox', 'Label', 'RadioGroup'].includes(control.desc.kind))
    control.el.classList.toggle('disabled', !s.enabled);
  control.el.title = s.hint || '';
  control.el.style.color = s.font || '';
  control.el.style.backgroundColor = s.background || '';
  if (s.focused && !wasFocused && !firstLoad && document.activeElement !== control.el && control.el.focus)
    control.el.focus({ preventScroll: true });
  if (name === 'TrendChartPanel') drawCharts();
}

// ---- the link's menu ------------------------------------------------------------------
function showCommands(commands) {
  const bar = document.getElementById('commands');
  bar.replaceChildren();
  for (const command of commands) {
    const button = element('button');
    button.type = 'button';
    button.textContent = command.caption.replace(/&(.)/g, '$1');
    button.dataset.command = command.name;
    button.addEventListener('click', () => input(1, command.name, 'command'));
    bar.appendChild(button);
  }
}

// ---- dialogs --------------------------------------------------------------------------
const icons = { information: 'ℹ️', warning: '⚠️', error: '⛔', question: '❓', none: '' };

function showDialog(dialog) {
  const layer = document.getElementById('dialog-layer');
  layer.replaceChildren();
  layer.hidden = !dialog;
  if (!dialog) return;
  const box = element('div', 'dialog');
  box.dataset.dialog = String(dialog.id);
  const caption = element('div', 'caption');
  caption.textContent = dialog.title || document.title;
  const text = element('div', 'text');
  const icon = element('span', 'icon');
  icon.textContent = icons[dialog.icon] || '';
  const message = element('span');
  message.textContent = dialog.text || '';
  text.append(icon, message);
  box.append(caption, text);
  const answer = (name, value) => {
    layer.hidden = true;
    post('/answer', { dialog: String(dialog.id), answer: name, value: value || '' });
  };
  let field = null;
  if (dialog.kind === 'input') {
    field = element('input');
    field.value = dialog.value;
    box.appendChild(field);
  } else if (dialog.kind === 'open') {
    field = element('input');
    field.type = 'file';
    if (dialog.accept) field.accept = dialog.accept;
    field.addEventListener('change', () => upload(dialog.id, field.files[0], layer));
    box.appendChild(field);
  }
  const buttons = element('div', 'buttons');
  let first = null;
  for (const b of dialog.buttons) {
    const button = element('button');
    button.type = 'button';
    button.textContent = b.label;
    button.dataset.answer = b.name;
    button.addEventListener('click', () => answer(b.name, field && dialog.kind === 'input' ? field.value : ''));
    buttons.appendChild(button);
    if (b.name === dialog.default || (!dialog.default && !first)) first = button;
  }
  box.appendChild(buttons);
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') answer(dialog.escape);
    if (event.key === 'Enter' && dialog.kind === 'input') answer('ok', field.value);
  });
  layer.appendChild(box);
  (field && dialog.kind === 'input' ? field : first)?.focus();
}

async function upload(dialog, file, layer) {
  if (!file) return;
  const body = new FormData();
  body.append('file', file, file.name);
  layer.hidden = true;
  const answer = await fetch('/upload?dialog=' + dialog, { method: 'POST', body });
  if (!answer.ok) notice('The file could not be sent to the tool.');
}

function startDownload(download) {
  const link = element('a');
  link.href = '/download?id=' + download.id;
  link.download = download.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
}

// ---- the runtime monitor's chart ------------------------------------------------------
function drawCharts() {
  const panel = document.querySelector('[data-control="TrendChartPanel"]');
  if (!panel || !chartState) return;
  let canvas = panel.querySelector('canvas');
  if (!canvas) {
    canvas = element('canvas', 'chart');
    panel.appendChild(canvas);
  }
  const width = canvas.width = canvas.clientWidth || 700;
  const height = canvas.height = canvas.clientHeight || 260;
  const g = canvas.getContext('2d');
  g.clearRect(0, 0, width, height);
  const points = chartState.points;
  g.font = '12px sans-serif';
  g.fillStyle = '#1f5fbf'; g.fillText(chartState.flowName, 8, 14);
  g.fillStyle = '#bf5f1f'; g.fillText(chartState.totalName, 8, 30);
  if (points.length < 2) return;
  const t0 = points[0][0], t1 = points[points.length - 1][0];
  const series = (index, colour) => {
    const values = points.map((p) => p[index]).filter((v) => v !== null);
    let low = Math.min(...values), high = Math.max(...values);
    if (high === low) { high += 1; low -= 1; }
    g.strokeStyle = colour; g.beginPath();
    points.forEach((p, i) => {
      const x = 40 + (width - 50) * (p[0] - t0) / Math.max(1, t1 - t0);
      const y = height - 10 - (height - 50) * (p[index] - low) / (high - low);
      if (i === 0) g.moveTo(x, y); else g.lineTo(x, y);
    });
    g.stroke();
  };
  series(1, '#1f5fbf');
  series(2, '#bf5f1f');
}

// The token travels once in the address; the cookie carries it from here on.
if (location.search.includes('token=')) history.replaceState(null, '', '/');
poll();
