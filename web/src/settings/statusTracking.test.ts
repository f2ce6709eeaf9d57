import { describe, expect, it } from 'vitest';
import { guardRequiredTags } from '../auth/requiredTags';
import { DEFAULT_STATUS_MESSAGES } from '../billing/fulfillment';
import { editingStage, requiredTagsFor, trackingOf, withAutoShare, withStatusMessage, withoutStatusMessage } from './statusTracking';

describe('status tracking settings', () => {
  it('requires the tags of each stage default message', () => {
    expect(requiredTagsFor('Order Placed')).toEqual(['{customerName}', '{invoiceNo}', '{storeName}']);
    expect(requiredTagsFor('Delivered')).toEqual(['{customerName}', '{invoiceNo}', '{storeName}', '{amount}', '{link}']);
    expect(requiredTagsFor('Waiting for Parts')).toEqual(['{customerName}']);
    // deleting {invoiceNo} from the Order Placed message is refused; other words may go
    const base = DEFAULT_STATUS_MESSAGES['Order Placed'];
    expect(guardRequiredTags(base, base.replace('{invoiceNo}', ''), requiredTagsFor('Order Placed')).blocked).toEqual(['{invoiceNo}']);
    expect(guardRequiredTags(base, base.replace("We'll update you when it's ready! ", ''), requiredTagsFor('Order Placed')).blocked).toEqual([]);
  });

  it('turns tracking on with auto-send, and keeps and resets custom messages per stage', () => {
    expect(withAutoShare(trackingOf({ enabled: false }), true)).toMatchObject({ enabled: true, autoShareWhatsApp: true, autoShareDelivered: true });
    const t = withStatusMessage(trackingOf(null), 'Received', 'Got it {customerName}');
    expect(t.statusMessages).toEqual({ Received: 'Got it {customerName}' });
    expect(withoutStatusMessage(t, 'Received').statusMessages).toEqual({});
    expect(editingStage(trackingOf({ _editingStatus: 'Under Repair' }))).toBe('Under Repair');
    expect(editingStage(trackingOf({ _editingStatus: 'nonsense' }))).toBe('Delivered');
  });
});
