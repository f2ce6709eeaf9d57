import { describe, expect, it } from 'vitest';
import { normalizeServiceDropoffSigning } from '../templates/documentRules';
import { buildServiceWorkflow, checkReason, collectDropoffRecord, isExchangeContext, isSignatureRequired, type WorkflowInput } from './signOff';

const items = [{ id: 'scr', label: 'Screen' }, { id: 'bat', label: 'Battery' }, { id: 'sim', label: 'SIM tray' }];

describe('drop-off checklist', () => {
  it('joins line and item ids on a two-line bill and starts labels with the line name', () => {
    const rec = collectDropoffRecord({
      active: true,
      items,
      lines: [
        { id: 'L1', description: 'Phone A', dropoffAnswers: { scr: 'yes' }, dropoffCondition: ' cracked ' },
        { id: 'L2', description: '' },
      ],
    });
    expect(rec.checklistItems).toHaveLength(6);
    expect(rec.checklistItems[0]).toEqual({ id: 'L1:scr', label: 'Phone A — Screen', answer: 'yes' });
    expect(rec.checklistItems[3]).toEqual({ id: 'L2:scr', label: 'Item 2 — Screen', answer: 'no' });
    expect(rec.conditionText).toBe('Phone A: cracked');
  });

  it('uses plain item ids on a single line and falls back to a loaded record', () => {
    const rec = collectDropoffRecord({ active: true, items, lines: [{ id: 'L1', description: 'Phone' }], loaded: { checklistItems: [{ id: 'bat', label: 'Battery', answer: 'yes' }], conditionText: 'scratched' } });
    expect(rec.checklistItems.map((c) => `${c.id}=${c.answer}`)).toEqual(['scr=no', 'bat=yes', 'sim=no']);
    expect(rec.conditionText).toBe('scratched');
  });
});

describe('whether a signature is needed', () => {
  const settings = normalizeServiceDropoffSigning({ salesSignatureRequired: true, serviceSignatureRequired: 'yes' });
  it('asks by document kind, never for an exchange', () => {
    expect(isSignatureRequired({ exchange: false, settings, kind: 'sales' })).toBe(true);
    expect(isSignatureRequired({ exchange: false, settings, kind: 'service' })).toBe(false);
    expect(isSignatureRequired({ exchange: isExchangeContext(false, [{ qty: 1 }, { qty: -1 }]), settings, kind: 'sales' })).toBe(false);
    expect(settings.conditionLabel).toBe('Condition at drop-off');
  });
});

describe('the service workflow record', () => {
  const input: WorkflowInput = {
    requested: 'waiting', signature: null, method: null, reason: '', link: null, companyId: '', kind: 'service', signatureRequired: true,
    conditionLabel: 'Condition', dropoff: { checklistItems: [], conditionText: 'ok' }, acknowledgmentText: 'I agree', buyer: { name: 'Asha', phone: '98' }, now: 'T',
  };
  it('stores a skip with its reason, and a phone signature as a link', () => {
    expect(buildServiceWorkflow({ ...input, requested: 'skipped', reason: 'Customer in a hurry' })).toMatchObject({ status: 'skipped', signMethod: 'skipped', signatureReason: 'Customer in a hurry', companyId: 'default' });
    const signed = buildServiceWorkflow({ ...input, requested: 'signed', signature: 'https://h/s.webp', method: 'link', link: { shareId: 'S1', expiresAt: 'E' } });
    expect(signed).toMatchObject({ status: 'signed', signMethod: 'link', signatureImageUrl: 'https://h/s.webp', signatureDataUrl: undefined, signedAt: 'T', signedByName: 'Asha', signLinkId: 'S1', conditionText: 'ok' });
  });

  it('keeps drop-off fields only on service bills', () => {
    expect(buildServiceWorkflow({ ...input, kind: 'sales', requested: 'not_needed' })).toMatchObject({ conditionLabel: '', conditionText: '', status: 'not_needed', signMethod: null });
  });

  it.each([
    ['ok', { ok: false, message: 'Write a short reason. At least a few words.' }],
    ['  fine  ', { ok: true, reason: 'fine' }],
    ['x'.repeat(500), { ok: true, reason: 'x'.repeat(400) }],
  ])('reason %#', (text, result) => expect(checkReason(text)).toEqual(result));
});
