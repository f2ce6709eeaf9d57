import { describe, expect, it } from 'vitest';
import {
  INVALID_QR, isOwnerPin, isStaffPin, joinProblem, pairingPayload, panelDeviceState, parsePairingText, relativeTime, viewDeviceState, wifiPayload,
} from './hubRules';

describe('QR payloads', () => {
  it('pairing link carries address, port and the encoded network name', () => {
    expect(pairingPayload('192.168.1.5', 48733, 'Shop Wi-Fi & Co')).toBe('trova://pair?ip=192.168.1.5&port=48733&wifi=Shop%20Wi-Fi%20%26%20Co');
    expect(pairingPayload('10.0.0.2', 48732, null)).toBe('trova://pair?ip=10.0.0.2&port=48732&wifi=');
  });

  it.each([
    ['Shop', 'secret12', 'WIFI:T:WPA;S:Shop;P:secret12;;'],
    ['A;B,C', 'p:a"ss\\', 'WIFI:T:WPA;S:A\\;B\\,C;P:p\\:a\\"ss\\\\;;'],
  ])('Wi-Fi code for %s escapes the special characters', (ssid, pw, out) => {
    expect(wifiPayload(ssid, pw)).toBe(out);
  });

  it.each([
    ['trova://pair?ip=192.168.1.5&port=48733&wifi=Shop', { ok: true, ip: '192.168.1.5', port: '48733' }],
    ['trova://pair?ip=192.168.1.5', { ok: true, ip: '192.168.1.5', port: '48732' }],
    ['{"ip":"10.0.0.9","port":48734}', { ok: true, ip: '10.0.0.9', port: '48734' }],
    ['{"ip":"10.0.0.9"}', { ok: true, ip: '10.0.0.9', port: '48732' }],
    ['trova://pair?port=1', { ok: false, error: INVALID_QR }],
    ['{broken', { ok: false, error: INVALID_QR }],
    ['WIFI:T:WPA;S:x;;', { ok: false, error: INVALID_QR }],
  ])('scanned %s', (text, out) => {
    expect(parsePairingText(text)).toEqual(out);
  });
});

describe('PIN rules', () => {
  it.each([
    ['12345', false, false], ['123456', true, false], ['12345678', true, true], ['1234567890', true, true],
    ['12345678901', false, false], ['1234a678', false, false], ['', false, false],
  ])('%s: staff %s, owner %s', (pin, staff, owner) => {
    expect(isStaffPin(pin)).toBe(staff);
    expect(isOwnerPin(pin)).toBe(owner);
  });

  it.each([
    ['', '48732', '123456', 'Scan the owner’s QR code, then enter the Hub PIN.'],
    ['10.0.0.2', '48732', '12345', 'Hub PIN must be 6–10 digits (match the owner’s Hub Connection PIN).'],
    ['10.0.0.2', '70000', '123456', 'Invalid connection details in the QR code. Scan the current code from the owner device.'],
    ['10.0.0.2', '0', '123456', 'Invalid connection details in the QR code. Scan the current code from the owner device.'],
    ['10.0.0.2', '48732', ' 123456 ', null],
  ])('joining %s:%s with %s', (ip, port, pin, problem) => {
    expect(joinProblem(ip, port, pin)).toBe(problem);
  });
});

describe('device states', () => {
  const now = 1_000_000_000;
  it.each([
    [30_000, 'Live', 'Online', 'just now'],
    [5 * 60_000, 'Recent', 'Away', '5 min ago'],
    [90_000, 'Recent', 'Online', '1 min ago'],
    [3 * 3_600_000, 'Offline', 'Offline', '3 hours ago'],
    [2 * 86_400_000, 'Offline', 'Offline', '2 days ago'],
  ])('seen %i ms ago', (age, view, panel, rel) => {
    expect(viewDeviceState(now - age, now).label).toBe(view);
    expect(panelDeviceState(now - age, now).label).toBe(panel);
    expect(relativeTime(now - age, now)).toBe(rel);
  });

  it('without a time', () => {
    expect(viewDeviceState(undefined, now).label).toBe('Unknown');
    expect(relativeTime(0, now)).toBe('Unknown');
  });
});
