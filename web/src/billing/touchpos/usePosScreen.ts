// The touch screen's state and behaviour in one object for its panels: the shared state first, then
// the hooks that act on it, each over one part of the screen.
import type { FrameViewProps } from '../../core/views/viewProps';
import { usePosState } from './usePosState';
import { usePosCartActions } from './usePosCartActions';
import { usePosCustomer } from './usePosCustomer';
import { usePosReturns } from './usePosReturns';
import { usePosSignOff } from './usePosSignOff';
import { usePosHeldOrders } from './usePosHeldOrders';
import { usePosCartPlacement } from './usePosCartPlacement';
import { usePosCheckout } from './usePosCheckout';

export function usePosScreen(props: FrameViewProps) {
  const s = usePosState(props);
  const actions = usePosCartActions(s);
  const customer = usePosCustomer(s);
  const returns = usePosReturns(s);
  const signOff = usePosSignOff(s);
  const orders = usePosHeldOrders(s);
  const placement = usePosCartPlacement(s);
  const { checkout } = usePosCheckout(s, signOff);
  return { s, actions, customer, returns, signOff, orders, placement, checkout };
}

export type PosScreen = ReturnType<typeof usePosScreen>;
